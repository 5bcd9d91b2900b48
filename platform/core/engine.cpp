/*
 * Advances the clock, then drives the world and its hooks through one frame, holding a requested
 * scene load back until updates and due destroys are done. The constructor publishes the instance
 * through current, which engine() reads, so an Engine must exist before engine() is called. Hooks
 * of a phase run in the order they were added.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace core {
namespace {
Engine* current = nullptr;
}

Engine::Engine()
{
    if (current)
        throw std::logic_error("only one Engine may exist at a time");
    current = this;
    time() = Time{};
}

Engine::~Engine()
{
    // current is still set here, so whatever runs while the world is cleared can call engine().
    world_.clear();
    current = nullptr;
}

Engine& engine()
{
    if (!current)
        throw std::logic_error("no Engine is running");
    return *current;
}

bool hasEngine() { return current != nullptr; }

void Engine::addHook(Phase phase, std::function<void()> hook)
{
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::runHooks(Phase phase)
{
    for (auto& hook : hooks_[static_cast<int>(phase)])
        hook();
}

void Engine::frame(float realDeltaSeconds)
{
    Time& t = time();
    t.unscaledDeltaTime = realDeltaSeconds;
    t.realtimeSinceStartup += realDeltaSeconds;
    t.deltaTime = std::min(realDeltaSeconds, Time::kMaxDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    world_.runStarts();

    fixedAccumulator_ += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // At time scale 1, with 1/60 s frames and a 0.02 s step, the first frame runs no step and the
    // next five run one each, the last leaving about zero. The 1e-6 slack keeps rounding from
    // pushing that step into the next frame.
    while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        world_.runFixedUpdate();
        runHooks(Phase::PhysicsStep);
        t.inFixedStep = false;
    }
    t.deltaTime = frameDelta;

    runHooks(Phase::Input);
    world_.runUpdate();
    runHooks(Phase::Routines);
    runHooks(Phase::Tweens);
    world_.runLateUpdate();
    world_.flushDestroys(t.time);

    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before the load, so a requestScene() made by a hook or by build() waits for the
        // next frame.
        name.swap(pendingScene_);
        if (!loadSceneNow(name) && missingScene_)
            missingScene_(name);
    }
    runHooks(Phase::Draw);
}

bool Engine::loadSceneNow(const std::string& name)
{
    if (!loader_.exists || !loader_.exists(name)) {
        log("Scene '", name, "' couldn't be loaded: it is not in the build (assets/scenes/", name, ".json)");
        return false;
    }
    // Unload hooks run before the world is cleared, and sceneName_ changes before build() so code
    // run there reads the new name.
    runHooks(Phase::SceneUnloaded);
    world_.clearForSceneLoad();
    sceneName_ = name;
    loader_.build(world_, name);
    runHooks(Phase::SceneLoaded);
    return true;
}

void Engine::prefetchScene(const std::string& name)
{
    if (loader_.prefetch && loader_.exists && loader_.exists(name))
        loader_.prefetch(name);
}

int Engine::activeSceneBuildIndex() const
{
    auto it = std::find(buildList_.begin(), buildList_.end(), sceneName_);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

} // namespace core
