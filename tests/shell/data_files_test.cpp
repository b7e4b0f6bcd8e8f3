// The build puts the data files beside its programs, where the programs look for them, so that
// a build made anywhere (cmake -S . -B /elsewhere/build) finds the files it was built with.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace varnix {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BuildTree, HoldsTheDataFilesItWasBuiltWithBesideItsPrograms) {
    const std::filesystem::path programs = std::filesystem::path(VARNIX_PROGRAM).parent_path();
    for (const char* name : {"VARNIX.HLP", "VARNIX.INF", "VARNIX.RNK"}) {
        const std::filesystem::path copy = programs / name;
        ASSERT_TRUE(std::filesystem::is_regular_file(copy)) << copy;
        EXPECT_EQ(Bytes(copy), Bytes(std::filesystem::path(VARNIX_SOURCE_DIR) / "data" / name))
            << name;
    }
}

} // namespace
} // namespace varnix
