// An installed game finds its data beside its binary, whatever the working folder; a build that was not
// installed keeps the source tree's assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/asset_root.h"
#include "app/options.h"

namespace {

struct Prefix {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("asset_root_test." + std::to_string(::getpid()));
    Prefix() { std::filesystem::remove_all(root); }
    ~Prefix() { std::filesystem::remove_all(root); }
    void make(const std::filesystem::path& relative)
    {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "{}";
    }
};

TEST(AssetRoot, InstalledDataBesideTheBinary)
{
    Prefix p;
    p.make("bin/truckyard");
    EXPECT_FALSE(app::installedAssetRoot(p.root / "bin/truckyard")) << "no data installed yet";
    p.make("share/truckyard/settings.json");
    const auto found = app::installedAssetRoot(p.root / "bin/truckyard");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (p.root / "share/truckyard").lexically_normal());
    EXPECT_TRUE(std::filesystem::is_regular_file(*found / "settings.json"));
}

TEST(AssetRoot, ABuildTreeBinaryHasNoInstalledData)
{
    // build/<dir>/app/truckyard: ../share/truckyard is not there, so the source tree's assets are used.
    EXPECT_FALSE(app::installedAssetRoot(std::filesystem::path(TY_SOURCE_DIR) / "build/x/app/truckyard"));
}

TEST(Options, VersionAndItsText)
{
    const char* argv[] = {"truckyard", "--version"};
    std::string error;
    const auto o = app::parseOptions(2, const_cast<char**>(argv), error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->version);
    EXPECT_EQ(app::versionText().rfind("truckyard ", 0), 0u);
    EXPECT_GT(app::versionText().size(), std::string("truckyard ").size());
}

} // namespace
