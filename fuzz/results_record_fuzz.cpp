// Any bytes as the record of a results file. The reader either refuses them or gives a state
// that the load checks accept; writing that state gives back the bytes read, up to what the
// record does not keep (a player flag is taking part or not, a six-byte real with exponent 0
// is zero, the reserved bytes are zero); reading that record gives the same state again.
// A state that loads is then loaded as the program loads it and every page of the reports
// is shown from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/keys.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "fuzz/fuzz_support.h"
#include "platform/keyboard.h"
#include "reports/report_browser.h"
#include "reports/report_state.h"
#include "results/results_record.h"

namespace varnix::fuzz {
namespace {

constexpr std::size_t PlayerFlagsEnd = PlayerMax;
constexpr std::size_t BalancesStart = 300;
constexpr std::size_t BalancesEnd = BalancesStart + 6 * PlayerMax;
constexpr std::size_t ReservedStart = 3512;

// The byte that writing the record's state gives for byte `at` of the record `read`.
std::uint8_t WrittenBack(std::span<const std::uint8_t> read, std::size_t at) {
    if (at < PlayerFlagsEnd) return read[at] != 0 ? 1 : 0;
    if (at >= BalancesStart && at < BalancesEnd) {
        const std::size_t exponent = at - (at - BalancesStart) % 6;
        return read[exponent] == 0 ? 0 : read[at];
    }
    return at >= ReservedStart ? 0 : read[at];
}

void CheckRoundTrip(std::span<const std::uint8_t> read, const ResultsState& state) {
    Require(LoadableResults(state), "a decoded state passes the load checks");
    const ResultsRecord written = EncodeResultsRecord(state);
    for (std::size_t at = 0; at < ResultsRecordSize; ++at)
        Require(written[at] == WrittenBack(read, at), "writing a loaded state gives its bytes");
    const auto again = DecodeResultsRecord(written);
    Require(again.has_value() && *again == state, "a written state reads back unchanged");
}

void PushKey(platform::HeadlessTerminal& terminal, std::uint8_t code, std::uint8_t scan = 0) {
    terminal.PushKey({code, scan});
}

// Every page: each player in 3-CARD mode and each of his pairs in 2-OF-3 mode, then Esc.
void ShowEveryReportPage(const ResultsState& state) {
    platform::HeadlessTerminal& terminal = FreshHeadlessConsole();
    SetLiveResultsState(state);
    CountPlayers();
    ReportMode = ReportModes::ThreeCard;
    ReportPlayer = 1;
    ReportCombo = 1;
    constexpr std::uint8_t ScanF5 = platform::scan::F1 + 4;
    for (int p = 1; p <= PlayerMax; ++p) {
        PushKey(terminal, 0, ScanF5);
        PushKey(terminal, '+');
        PushKey(terminal, '+');
        PushKey(terminal, 0, ScanF5);
        PushKey(terminal, '+');
    }
    PushKey(terminal, KeyEsc);
    ShowReports();
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto state = DecodeResultsRecord(bytes);
    if (!state) return 0;
    fuzz::CheckRoundTrip(bytes, *state);
    fuzz::ShowEveryReportPage(*state);
    return 0;
}
