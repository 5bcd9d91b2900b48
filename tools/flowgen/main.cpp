// flowgen: writes the splash, main menu and selection scenes from the art catalogue and the build list.
//
// Rerun after changing anything here, assets/trucks.json or the "scenes" list of assets/settings.json:
//   cmake --build build/<you> --target flowgen
//   build/<you>/tools/flowgen/flowgen assets
// It writes assets/scenes/Splash.json, MainMenu.json and Selection.json, only when their text changed.
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/flowgen/screens.h"
#include "tools/scenekit/scenekit.h"

namespace {

nlohmann::json readJson(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
}

flowgen::SelectionContent content(const std::string& assets)
{
    flowgen::SelectionContent c;
    const nlohmann::json catalogue = readJson(assets + "/trucks.json");
    const nlohmann::json settings = readJson(assets + "/settings.json");
    for (const auto& t : catalogue.at("trucks"))
        c.trucks.push_back(
            {t.at("index").get<int>(), t.at("name").get<std::string>(), t.at("thumbnail").get<std::string>()});
    // A level page leads somewhere only when its level scene is in the build.
    std::set<std::string> build;
    for (const auto& s : settings.at("scenes"))
        build.insert(s.get<std::string>());
    for (int level = 1; level <= 25; ++level)
        c.playable.push_back(build.count("Level" + std::to_string(level)) > 0);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    return scenekit::generatorMain(argc, argv, "flowgen", "ASSETS_DIR", [](const std::string& assets) {
        scenekit::writeScene(assets + "/scenes/Splash.json", flowgen::splashScene());
        scenekit::writeScene(assets + "/scenes/MainMenu.json", flowgen::mainMenuScene());
        scenekit::writeScene(assets + "/scenes/Selection.json", flowgen::selectionScene(content(assets)));
    });
}
