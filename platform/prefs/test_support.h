#pragma once
// Shared by the store's tests: a folder of its own for each test (prefs.sqlite in it), the log lines it
// wrote, and whole files read and written as bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/core/log.h"

namespace prefs::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The folder is named after the group, the process and the test, so runs side by side do not meet.
class StoreFolderTest : public ::testing::Test {
protected:
    explicit StoreFolderTest(std::string group) : group_(std::move(group)) {}

    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / (group_ + "_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite";
        previousSink = core::setLogSink([this](std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override
    {
        core::setLogSink(previousSink);
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
    std::string logged;
    core::LogSink previousSink;

private:
    std::string group_;
};

} // namespace prefs::testing
