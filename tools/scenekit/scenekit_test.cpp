/*
 * Runs the scene writer on real files in a temporary folder, first through writeIfChanged and then
 * through generatorMain and its exit codes. The fixture creates the folder before each test.
 * Afterwards it turns check mode off, because that setting is global and would carry over into the
 * next test, and deletes the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/scenekit/scenekit.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct CheckMode : testing::Test {
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("scenekit_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override
    {
        scenekit::setCheckOnly(false);
        fs::remove_all(dir);
    }
};

// The drift tests rest on this: in check mode a differing or missing file is reported, nothing is written,
// and a file that matches is not reported.
TEST_F(CheckMode, ReportsDifferingAndMissingFilesAndWritesNothing)
{
    const std::string same = (dir / "same.json").string(), other = (dir / "other.json").string(),
                      missing = (dir / "sub" / "missing.json").string();
    scenekit::writeIfChanged(same, "one\n");
    scenekit::writeIfChanged(other, "old\n");

    scenekit::setCheckOnly(true);
    scenekit::writeIfChanged(same, "one\n");
    scenekit::writeIfChanged(other, "new\n");
    scenekit::writeIfChanged(missing, "x\n");

    // Paths are listed in the order they were written, and the matching file is absent.
    EXPECT_EQ(scenekit::staleFiles(), (std::vector<std::string>{other, missing}));
    EXPECT_EQ(slurp(other), "old\n");
    EXPECT_FALSE(fs::exists(missing));

    scenekit::setCheckOnly(false);
    EXPECT_TRUE(scenekit::staleFiles().empty());
    scenekit::writeIfChanged(other, "new\n");
    EXPECT_EQ(slurp(other), "new\n");
}

TEST_F(CheckMode, GeneratorMainFailsOnAStaleFileAndPassesOnACurrentOne)
{
    const std::string file = (dir / "scene.json").string();
    auto generate = [&](const std::string& folder) {
        scenekit::writeScene(folder + "/scene.json", {scenekit::Obj("Root").at(1, 2)});
    };
    std::string folder = dir.string();
    // argv is a char**, so the arguments need writable arrays; string literals would not convert.
    char tool[] = "gen", check[] = "--check";
    char* checkArgs[] = {tool, check, folder.data()};
    char* writeArgs[] = {tool, folder.data()};

    // The runs build on each other: the second creates the file that the first missed, and the
    // third finds it current.
    EXPECT_EQ(scenekit::generatorMain(3, checkArgs, "gen", "DIR", generate), 1); // missing
    EXPECT_EQ(scenekit::generatorMain(2, writeArgs, "gen", "DIR", generate), 0);
    EXPECT_EQ(scenekit::generatorMain(3, checkArgs, "gen", "DIR", generate), 0);
    // The temporary stream closes at the end of this statement, so the added space is on disk
    // before the next check.
    std::ofstream(file, std::ios::app) << " ";
    EXPECT_EQ(scenekit::generatorMain(3, checkArgs, "gen", "DIR", generate), 1);
    char* badArgs[] = {tool};
    EXPECT_EQ(scenekit::generatorMain(1, badArgs, "gen", "DIR", generate), 2);
}

} // namespace
