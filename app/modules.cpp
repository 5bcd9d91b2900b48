#include "app/modules.h"

#include <cstdlib>

#include <memory>

#include "game/driving/driving.h"
#include "game/flow/flow.h"
#include "game/flow/screen_fit.h"
#include "game/garage/garage.h"
#include "kit/assembly/assembly.h"
#include "kit/cleaning/cleaning.h"
#include "kit/dressup/dressup.h"
#include "kit/scenes/scenes.h"
#include "kit/tools/tools.h"
#include "platform/ads/ads.h"
#include "platform/ads/house_ads.h"
#include "platform/anim/anim.h"
#include "platform/anim/demo/demo.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_late.h"
#include "platform/core/allocator.h"
#include "platform/device/device.h"
#include "platform/device/url.h"
#include "platform/device/vibration.h"
#include "platform/i18n/voice.h"
#include "platform/input/input.h"
#include "platform/inspector/inspector.h"
#include "platform/net/curl_late.h"
#include "platform/net/http.h"
#include "platform/physics/demo/demo.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/raster_cache.h"
#include "platform/render/render.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "services/ads/ads.h"
#include "services/ads/family_rules.h"
#include "services/ads/scene_transitions.h"
#include "services/common/common.h"
#include "services/common/exit_panel.h"

namespace app {

const std::vector<std::pair<std::string, input::Key>>& keyNames()
{
    static const std::vector<std::pair<std::string, input::Key>> names = {
        {"space", input::Key::Space},   {"left", input::Key::Left}, {"right", input::Key::Right},
        {"up", input::Key::Up},         {"down", input::Key::Down}, {"escape", input::Key::Escape},
        {"return", input::Key::Return}, {"f1", input::Key::F1}};
    return names;
}

const std::vector<std::pair<std::string, input::PadButton>>& padButtonNames()
{
    static const std::vector<std::pair<std::string, input::PadButton>> names = {
        {"a", input::PadButton::A},           {"b", input::PadButton::B},
        {"back", input::PadButton::Back},     {"start", input::PadButton::Start},
        {"up", input::PadButton::DpadUp},     {"down", input::PadButton::DpadDown},
        {"left", input::PadButton::DpadLeft}, {"right", input::PadButton::DpadRight}};
    return names;
}

namespace {
std::unique_ptr<render::Display> display;

bool keyByName(const std::string& name, input::Key& key)
{
    for (const auto& [n, k] : keyNames())
        if (name == n) {
            key = k;
            return true;
        }
    return false;
}

playtest::MediaHooks mediaHooks()
{
    playtest::MediaHooks m;
    m.screenPoint = [](core::Object& o, float& x, float& y) {
        core::Vec2 p;
        if (auto* rect = o.getComponent<ui::Rect>())
            p = rect->screenCenter();
        else if (render::Camera* camera = render::Camera::main())
            p = camera->worldToScreen(o.transform().position());
        else
            return false;
        x = p.x;
        y = p.y;
        return true;
    };
    m.pointerDown = [](int id, float x, float y) { input::injectPointerDown(id, {x, y}); };
    m.pointerMove = [](int id, float x, float y) { input::injectPointerMove(id, {x, y}); };
    m.pointerUp = [](int id, float x, float y) { input::injectPointerUp(id, {x, y}); };
    m.key = [](const std::string& name, bool down) {
        input::Key key;
        if (!keyByName(name, key))
            return false;
        input::injectKey(key, down);
        return true;
    };
    m.pad = [](const std::string& name, bool down) {
        for (const auto& [n, b] : padButtonNames())
            if (name == n) {
                input::injectPadButton(b, down);
                return true;
            }
        return false;
    };
    m.stick = [](float x, float y) { input::injectPadStick(x, y); };
    m.focused = [] { return ui::focus::focused(); };
    m.screenshot = [](const std::string& path) { return render::screenshot(path); };
    m.readText = [](core::Object& o, std::string& text) {
        auto* t = o.getComponent<ui::Text>();
        if (!t)
            t = o.getComponentInChildren<ui::Text>(true); // a button's label
        if (!t)
            return false;
        text = t->text();
        return true;
    };
    m.played = [](const std::string& clip) {
        for (const auto& r : audio::playLog())
            if (r.clip == clip)
                return true;
        return false;
    };
    m.speaking = [] { return voice::speaking(); };
    m.readSprite = [](core::Object& o, std::string& sprite) {
        auto* r = o.getComponent<render::SpriteRenderer>();
        if (!r)
            r = o.getComponentInChildren<render::SpriteRenderer>(true);
        if (!r)
            return false;
        sprite = r->sprite ? r->sprite->name() : std::string();
        return true;
    };
    m.pixelsPerCanvasUnit = [] { return static_cast<float>(render::screen().height) / ui::Canvas::kReferenceHeight; };
    m.readImageSprite = [](core::Object& o, std::string& sprite) {
        auto* image = o.getComponent<ui::Image>();
        if (!image)
            return false;
        sprite = image->sprite ? image->sprite->name() : std::string();
        return true;
    };
    m.readAlpha = [](core::Object& o, float& alpha) {
        if (auto* group = o.getComponent<ui::CanvasGroup>())
            alpha = group->alpha;
        else if (auto* graphic = o.getComponent<ui::Graphic>())
            alpha = graphic->color.a;
        else if (auto* sprite = o.getComponent<render::SpriteRenderer>())
            alpha = sprite->color.a;
        else
            return false;
        return true;
    };
    m.readFill = [](core::Object& o, float& amount) {
        auto* image = o.getComponent<ui::Image>();
        if (!image)
            return false;
        amount = image->fillAmount;
        return true;
    };
    m.readInteractable = [](core::Object& o, bool& interactable) {
        auto* selectable = o.getComponent<ui::Selectable>();
        if (!selectable)
            return false;
        interactable = selectable->isInteractable(); // its own flag and its groups
        return true;
    };
    m.readTouchable = [](core::Object& o, bool& touchable) {
        touchable = ui::touchEnabled(o);
        return true;
    };
    m.openedUrls = [] { return device::openedUrls(); };
    m.vibrating = [] { return device::vibrating(); };
    m.adOnScreen = [](const std::string& kind, bool& onScreen) {
        auto* house = dynamic_cast<ads::HouseBannerSdk*>(&ads::bannerSdk());
        if (kind == "banner")
            onScreen = house && !house->bannersOnScreen().empty();
        else if (kind == "interstitial")
            onScreen = house && !house->interstitialOnScreen().empty();
        else
            return false;
        return true;
    };
    return m;
}
} // namespace

void registerAllTypes()
{
    scene::registerTypes();
    render::registerTypes();
    physics::registerTypes();
    physics::registerDemoTypes(); // the physics gallery's truck, crate and coins
    input::registerTypes();
    ui::registerTypes();
    audio::registerTypes();
    anim::registerTypes();
    anim::registerDemoTypes(); // the motion gallery's fades, path and clock
    device::registerTypes();
    routine::registerTypes();
    tween::registerTypes();
    services::registerAdsTypes();
    services::common::registerTypes();
    // During the kit's scene hand-over, or while a cover advert is up, the back key closes that advert, not
    // opens a second one.
    services::common::ExitPanel::held = [] { return services::LoadSceneControl::anyRunning() || services::covered(); };
    kit::scenes::registerTypes();
    kit::dressup::registerTypes();
    kit::assembly::registerTypes();
    kit::tools::registerTypes();
    kit::cleaning::registerTypes();
    game::flow::registerTypes();
    game::garage::registerTypes();
    game::driving::registerTypes();
}

void installModules(core::Engine& engine, bool headless)
{
    scene::install(engine);
    // Frame order: physics steps, input and pointer events, (update), routines, tweens, animators, drawing.
    physics::install(engine); // before render: it places bodies between steps for drawing
    input::install(engine);
    // Feeds and pictures download while the game runs: finished transfers are delivered once a frame,
    // before the frame's updates read them.
    engine.addHook(core::Phase::Input, [] {
        if (net::Http* client = net::httpInUse())
            client->poll();
    });
    ui::install(engine);
    ui::setColliderQuery(physics::objectsAtPoint); // pointers reach 2D colliders after the UI
    // A full-screen advert covers the scene, and so does the open inspector (its taps pick objects).
    ui::setScreenCover([] { return ads::fullScreenAdvertShowing() || inspector::isOpen(); });
    ui::focus::setTopCover(game::topBannerPixels);
    routine::install(engine);
    // Preferences writes that had to wait for a lock or a full disk are committed once the file is free.
    engine.addHook(core::Phase::Routines, [] { prefs::flushPending(); });
    tween::install(engine);
    audio::install(engine, headless ? audio::Output::Silent : audio::Output::Auto);
    voice::install(engine); // spoken cues: after the sound output, hooked on scene starts
    anim::install(engine);
    device::install(engine, headless ? device::Mode::Headless : device::Mode::Live);
    ads::install(engine);
    services::common::install(engine);
    render::install(engine);
}

playtest::MediaHooks installAll(core::Engine& engine, const Options& options)
{
    core::tuneAllocator(); // before the threads below start
    // Opened beside the start instead of before main(): the first frame needs neither.
    net::preloadCurl();
    if (!options.headless)
        audio::preloadMixer();
    // A $DISPLAY that cannot be reached is the player's to mend (or --headless): not a window nobody sees.
    display = std::make_unique<render::Display>(render::DisplayOptions{
        options.windowWidth, options.windowHeight, options.headless, options.fullscreen, true, "Truckyard", false});
    // Rasters kept between runs; TY_RASTER_CACHE names another folder, or is empty to keep none.
    const char* rasterCache = std::getenv("TY_RASTER_CACHE");
    render::setRasterCacheFolder(rasterCache ? std::string(rasterCache) : render::defaultRasterCacheFolder());
    installModules(engine, display->headless());
    // The inspector is for developers: F1 in a debug build; a release build (what children get) only with
    // --inspector, which also opens it at the start.
#ifdef NDEBUG
    inspector::install(engine, options.inspector);
#else
    inspector::install(engine, true);
#endif
    if (options.inspector)
        inspector::setOpen(true);
    return mediaHooks();
}

void shutdownAll()
{
    audio::shutdown();
    display.reset();
}

} // namespace app
