/*
 * Turns wired scene-change operations into requests to core::loadScene, which takes a name, so a
 * build index is looked up first.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/reflect/registry.h"

namespace scene {

void SceneLoader::describe(reflect::Type<SceneLoader>& t)
{
    // Two operations share one name; the argument's type picks between them.
    t.op("LoadScene", &SceneLoader::loadByName)
        .op("LoadScene", &SceneLoader::loadByIndex)
        .op("ReloadScene", &SceneLoader::reload);
}

void SceneLoader::loadByName(const std::string& name) { core::loadScene(name); }

void SceneLoader::loadByIndex(int buildIndex)
{
    const auto& list = core::engine().buildList();
    // A list of two takes 0 and 1. The test comes before the cast below, which would turn -1 into
    // a huge index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        core::log(object().path(), ": LoadScene(", buildIndex, "): the build has scenes 0 to ",
                  static_cast<int>(list.size()) - 1, "; the scene stays");
        return;
    }
    core::loadScene(list[static_cast<std::size_t>(buildIndex)]);
}

void SceneLoader::reload() { core::loadScene(core::engine().activeSceneName()); }

void registerTypes() { reflect::registerType<SceneLoader>("SceneLoader"); }

} // namespace scene
