#pragma once
// The frame: one fixed order of passes over the running world, with hooks where the other engine modules
// (physics, input, routines, tweens, drawing) plug in. app/ wires the modules; tests wire what they need.
//
// Order of a frame:
//   starts of new components
//   physics steps (fixed 0.02 s of game time each): fixedUpdate, then Phase::PhysicsStep hooks
//   Phase::Input hooks (input and pointer events)
//   update
//   Phase::Routines hooks (resumed routines and delayed calls)
//   Phase::Tweens hooks
//   lateUpdate
//   destroys that are due
//   a pending scene load
//   Phase::Draw hooks
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace core {

enum class Phase { PhysicsStep, Input, Routines, Tweens, Draw, SceneUnloaded, SceneLoaded, Count };

class Engine {
public:
    Engine();
    ~Engine();

    World& world() { return world_; }

    void addHook(Phase phase, std::function<void()> hook);

    // One frame of realDeltaSeconds (the playtest runner passes exactly 1/60).
    void frame(float realDeltaSeconds);

    // Scene loads happen at the end of the frame. A name the loader does not know is logged and, for a load
    // requested during a frame, the missing-scene handler is told (the scene module returns to the previous
    // screen); the world is left as it was. build() adds the scene's objects to the (cleared) world and logs
    // its own errors.
    struct SceneLoader {
        std::function<bool(const std::string& name)> exists;
        std::function<void(World&, const std::string& name)> build;
        // Optional: readies the scene's file for a build soon (parsed on another thread).
        std::function<void(const std::string& name)> prefetch = nullptr;
    };
    void setSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    void setMissingSceneHandler(std::function<void(const std::string& name)> handler)
    {
        missingScene_ = std::move(handler);
    }
    void requestScene(std::string name) { pendingScene_ = std::move(name); }
    // Loads right away (start-up and tests); returns whether the scene exists.
    bool loadSceneNow(const std::string& name);
    // The scene about to be entered, named during the wait before it: its file is read and parsed
    // meanwhile, so the load that follows only builds its objects. Unknown names are ignored (the load
    // itself reports them).
    void prefetchScene(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneBuildIndex() const;
    // Scene names in build order (assets/settings.json "scenes").
    void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    bool quitRequested() const { return quit_; }
    // Ends the run at the end of the frame; a non-zero code (the game cannot go on) is what the process
    // exits with.
    void requestQuit(int exitCode = 0)
    {
        quit_ = true;
        if (exitCode != 0)
            exitCode_ = exitCode;
    }
    int exitCode() const { return exitCode_; }

private:
    void runHooks(Phase phase);

    World world_;
    std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::Count)];
    double fixedAccumulator_ = 0;
    SceneLoader loader_;
    std::function<void(const std::string& name)> missingScene_;
    std::string pendingScene_;
    std::string sceneName_;
    std::vector<std::string> buildList_;
    bool quit_ = false;
    int exitCode_ = 0;
};

// The running engine; set while an Engine exists.
Engine& engine();
bool hasEngine();

// Shorthands for game code.
inline World& world() { return engine().world(); }
inline void loadScene(const std::string& name) { engine().requestScene(name); }
inline void prefetchScene(const std::string& name) { engine().prefetchScene(name); }
inline Object* find(std::string_view nameOrPath) { return world().find(nameOrPath); }
inline Object* findWithTag(std::string_view tag) { return world().findWithTag(tag); }
inline std::vector<Object*> findAllWithTag(std::string_view tag) { return world().findAllWithTag(tag); }
inline void destroy(Object& o, float delaySeconds = 0) { o.world().destroy(o, delaySeconds); }
inline void destroy(Component& c, float delaySeconds = 0) { c.object().world().destroy(c, delaySeconds); }

} // namespace core
