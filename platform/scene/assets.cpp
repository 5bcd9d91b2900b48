#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/core/asset_pack.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/scene/clone.h"
#include "platform/scene/scene.h"

namespace scene {
namespace {
std::map<std::string, core::Ref<core::Object>>& templates()
{
    static std::map<std::string, core::Ref<core::Object>> loaded;
    return loaded;
}

std::vector<std::string>& loadingTemplates()
{
    static std::vector<std::string> stack;
    return stack;
}

// Scene and template names come from files and buttons: they name a file in their folder, never a path.
bool isFileStem(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}
// Where a scene that cannot load sends the player: back to the screen before it, and if that fails too,
// to the main menu; never round in circles. A screen that keeps asking for the broken scene (a splash
// handing over to a damaged menu by itself) is left for the menu after a few returns, and when the menu
// itself is what cannot load there is no screen left: the game stops with the error rather than showing
// a black screen with no way out.
constexpr const char* kMainMenu = "MainMenu";
constexpr int kReturnsBeforeMenu = 2;
struct Fallback {
    std::string previous; // the last scene that loaded
    int step = 0;         // 0: none under way, 1: going back, 2: going to the menu
    std::string failed;   // the scene that sent the player back to `previous`, while still there
    int returns = 0;      // times in a row `failed` sent the player back there
};
Fallback& fallback()
{
    static Fallback f;
    return f;
}

void sceneLoaded(const std::string& name)
{
    Fallback& f = fallback();
    if (f.step != 1 || name != f.previous) { // reached some other way: a later failure may go back again
        f.failed.clear();
        f.returns = 0;
    }
    f.previous = name;
    f.step = 0;
}

void sceneFailed(const std::string& name)
{
    Fallback& f = fallback();
    if (f.step != 0 || f.failed != name)
        f.returns = 0;
    std::string target;
    if (f.step == 0 && !f.previous.empty() && f.previous != name && f.returns < kReturnsBeforeMenu) {
        target = f.previous;
        f.step = 1;
        f.failed = name;
        ++f.returns;
    } else if (f.step < 2 && name != kMainMenu && sceneExists(kMainMenu)) {
        target = kMainMenu;
        f.step = 2;
        f.failed.clear();
        f.returns = 0;
    }
    if (target.empty()) {
        core::log("scene '", name, "': no screen to return to; the game stops");
        f = {};
        core::engine().requestQuit(1);
        return;
    }
    core::log("scene '", name, "': returning to '", target, "'");
    core::loadScene(target); // at the end of the next frame, like any scene load
}
} // namespace

const std::string& assetRoot() { return core::assetRoot(); }

void setAssetRoot(std::string path) { core::setAssetRoot(std::move(path)); }

bool sceneExists(const std::string& name)
{
    if (!isFileStem(name))
        return false;
    return core::assetFileExists(assetRoot() + "/scenes/" + name + ".json");
}

std::vector<std::string> loadedTemplateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, root] : templates())
        if (root)
            names.push_back(name);
    return names;
}

core::Object& templateRoot(const std::string& name)
{
    if (auto it = templates().find(name); it != templates().end() && it->second)
        return *it->second;
    if (!isFileStem(name))
        throw LoadError({"template '" + name + "': a template name is a file stem under assets/templates/"});
    auto& stack = loadingTemplates();
    if (std::find(stack.begin(), stack.end(), name) != stack.end())
        throw LoadError({"template '" + name + "' contains itself"});
    stack.push_back(name);
    try {
        core::Object& root = loadTemplateFile(templateLibrary(), assetRoot() + "/templates/" + name + ".json");
        stack.pop_back();
        templates()[name] = &root;
        return root;
    } catch (...) {
        stack.pop_back();
        throw;
    }
}

namespace {
nlohmann::json& settingsDocument()
{
    static nlohmann::json settings = [] {
        std::string path = assetRoot() + "/settings.json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            core::log("no build settings at ", path, "; using defaults");
            return nlohmann::json::object();
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            return parseJson(text, path);
        } catch (const LoadError& e) {
            core::log(e.what(), "; using defaults");
            return nlohmann::json::object();
        }
    }();
    return settings;
}
} // namespace

const nlohmann::json& buildSettings() { return settingsDocument(); }

void overlaySettings(const nlohmann::json& patch) { settingsDocument().merge_patch(patch); }

void overrideSetting(const std::string& dottedPath, const nlohmann::json& value)
{
    nlohmann::json patch = value;
    std::string path = dottedPath;
    for (std::size_t dot = path.rfind('.');; dot = path.rfind('.')) {
        const std::string key = dot == std::string::npos ? path : path.substr(dot + 1);
        patch = nlohmann::json{{key, patch}};
        if (dot == std::string::npos)
            break;
        path.resize(dot);
    }
    overlaySettings(patch);
}

void install(core::Engine& engine)
{
    std::vector<std::string> scenes;
    const auto& settings = buildSettings();
    if (settings.contains("scenes") && settings["scenes"].is_array())
        for (const auto& s : settings["scenes"])
            if (s.is_string())
                scenes.push_back(s.get<std::string>());
    engine.setBuildList(std::move(scenes));
    fallback() = {};
    engine.setSceneLoader({sceneExists,
                           [](core::World& world, const std::string& name) {
                               try {
                                   loadInto(world, name);
                                   sceneLoaded(name);
                               } catch (const LoadError& e) {
                                   core::log("scene '", name, "' failed to load:");
                                   for (const auto& p : e.problems())
                                       core::log("  ", p);
                                   sceneFailed(name);
                               }
                           },
                           prefetchScene});
    // A scene with no file: the screen that asked for it may have begun leaving (buttons held, a curtain
    // drawn), so a fresh copy of it is the screen to go back to.
    engine.setMissingSceneHandler(sceneFailed);
}

} // namespace scene
