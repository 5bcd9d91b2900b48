#include "game/driving/drive_keys.h"

#include "game/driving/game_manager.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/focus.h"

namespace game {

void DriveKeys::onDisable() { ui::focus::hold(false); }

void DriveKeys::describe(reflect::Type<DriveKeys>&) {}

void DriveKeys::update()
{
    GameManager* gm = GameManager::instance.get();
    if (!gm)
        return;
    // The arrows drive while no panel is up; over a panel they move the focus between its buttons.
    auto open = [](const core::Ref<core::Object>& panel) { return panel && panel->activeInHierarchy(); };
    ui::focus::hold(!open(gm->pausePanel) && !open(gm->gameOverPanel) && !open(gm->CompletePanel));
    using input::Key;
    if (input::keyDown(Key::Right))
        gm->Forward();
    else if (input::keyDown(Key::Left))
        gm->Back();
    // Letting go of one arrow while the other is held goes on with the other.
    if (input::keyUp(Key::Right) || input::keyUp(Key::Left)) {
        if (input::keyHeld(Key::Right))
            gm->Forward();
        else if (input::keyHeld(Key::Left))
            gm->Back();
        else
            gm->ZeroMovement();
    }
    if (input::keyDown(Key::Escape)) {
        const bool paused = gm->pausePanel && gm->pausePanel->activeSelf();
        if (paused)
            gm->Resume();
        else if (core::time().timeScale > 0)
            gm->Pause();
    }
}

} // namespace game
