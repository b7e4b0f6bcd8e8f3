// The child of the kill test: saves results files over one name without end, numbered state
// after numbered state, and writes one byte to standard output before each save begins, so
// that the test knows how far it has come when it kills the process.
//
//     results_save_loop DIRECTORY FIRST
#include <unistd.h>

#include <cstdlib>

#include "results/results_file.h"
#include "results/results_record.h"
#include "tests/dialogues/save_loop/numbered_state.h"

int main(int argc, char** argv) {
    if (argc != 3 || chdir(argv[1]) != 0) return 2;
    for (auto k = static_cast<std::int32_t>(std::atol(argv[2]));; ++k) {
        varnix::SetLiveResultsState(varnix::testing::NumberedState(k));
        if (write(STDOUT_FILENO, "s", 1) != 1) return 3;
        if (!varnix::WriteResultsFile("OMAHA.PKR")) return 4;
    }
}
