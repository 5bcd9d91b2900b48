#pragma once
// Scene and template files (docs/scene-format.md) into live objects, and copies of objects at run time.
//
//   scene::install(engine);                      // scenes load by name at the end of the frame
//   core::loadScene("MainMenu");
//   core::Object& coin = scene::instantiate(*coinTemplate, {3, 1, 0}, core::Quat::identity(), parent);
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace scene {

// A file that could not be loaded: every problem found, each naming the file and place.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

// The folder holding scenes/, templates/, sprites/, audio/ and settings.json. Defaults to the source
// tree's assets/, or $TRUCKYARD_ASSETS when set.
const std::string& assetRoot();
void setAssetRoot(std::string path);

bool sceneExists(const std::string& name);
// Adds the objects of assets/scenes/<name>.json to the world and wakes them; throws LoadError (and adds
// nothing) when the file is broken.
void loadInto(core::World& world, const std::string& name);
// Reads and parses assets/scenes/<name>.json on a thread of its own for the loadInto(name) that follows,
// which then only builds the objects. For the waits the game has before entering a screen (a splash, a
// button's delay, a loading panel). One at a time: a later call replaces an earlier one.
void prefetchScene(const std::string& name);
// Waits until a prefetch still running has parsed its file (measurements, tests).
void finishPrefetch();
void loadFile(core::World& world, const std::string& path);
// Same, from text (tests); `fileName` is what messages call it.
void loadText(core::World& world, const std::string& text, const std::string& fileName);
// A sprite, sound clip or template that a file names but that is not there or cannot be used is logged
// with its place and left out: the scene loads without it. Strict, it is a load error instead (checks over
// the shipped scenes, which must be whole).
void setStrictAssets(bool strict);

// The root of assets/templates/<name>.json, loaded once and kept (never awake, never ticking).
core::Object& templateRoot(const std::string& name);

// Copies an object with its children, components and field values into the running world. References
// between the copied objects point at the copies. The copy wakes at once (or at the end of the load
// that is running).
core::Object& instantiate(core::Object& source, core::Vec3 worldPosition, core::Quat worldRotation,
                          core::Object* parent = nullptr);
// Keeps the source's local placement under the new parent.
core::Object& instantiate(core::Object& source, core::Object* parent = nullptr);

// Parses a JSON document read from a file or the network; throws LoadError naming `fileName` (line and
// column of a syntax error; nesting deeper than any of our documents has, which the recursive walks over
// the parsed tree could not take).
nlohmann::json parseJson(const std::string& text, const std::string& fileName);

// assets/settings.json, read once, with the overlays below.
const nlohmann::json& buildSettings();
// Merges a patch over the settings (RFC 7396: objects merge key by key, other values replace), so a
// playtest can point feed and picture addresses at a loopback server: `truckyard --settings FILE`.
void overlaySettings(const nlohmann::json& patch);
// One setting by dotted path ("feeds.moreGames"): `truckyard --setting feeds.moreGames=URL`.
void overrideSetting(const std::string& dottedPath, const nlohmann::json& value);

// Sets the engine's scene loader and build list (settings.json "scenes").
void install(core::Engine& engine);

} // namespace scene
