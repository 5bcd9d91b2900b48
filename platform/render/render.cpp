#include "platform/render/render.h"

#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/render/frame.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

namespace render {

void registerTypes()
{
    reflect::registerType<Camera>("Camera");
    reflect::registerType<SpriteRenderer>("SpriteRenderer");
    reflect::registerType<MeshRenderer>("MeshRenderer");
}

void install(core::Engine& engine)
{
    engine.addHook(core::Phase::Draw, [] {
        renderFrame(true);
        sprites().releaseUnused(); // after the new scene's first frame, which marks what it draws
    });
    engine.addHook(core::Phase::SceneUnloaded, [] { clearTextCache(); });
    engine.addHook(core::Phase::SceneLoaded, [&engine] {
        sprites().sceneChanged();
        sprites().warmCache(engine.buildList()); // once, with a raster cache on disk
    });
}

} // namespace render
