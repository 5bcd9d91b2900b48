/*
 * Bobs a menu's buttons on sine waves, shows which of them are locked, and leaves for the scene
 * that belongs to a pressed one. start() sizes the per-button lists before SetUpBobbing fills
 * them, one button a frame, and update() moves a button once its isReached flag is set. LoadLevel
 * checks the press and OpenLevel waits and leaves, with leaving_ shared between them.
 */
#include "kit/scenes/menu_manager.h"

#include <cmath>

#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;
using services::common::SettingsManager;

void MenuManager::describe(reflect::Type<MenuManager>& t)
{
    t.field("isAnimationOn", &MenuManager::isAnimationOn)
        .field("isAnimationRandomMode", &MenuManager::isAnimationRandomMode)
        .field("levelNames", &MenuManager::levelNames)
        .field("btns", &MenuManager::btns)
        .field("locks", &MenuManager::locks)
        .op("LockControl", &MenuManager::LockControl)
        .op("LoadLevel", &MenuManager::LoadLevel);
}

void MenuManager::start()
{
    if (isAnimationOn) {
        posY.assign(btns.size(), 0);
        randRanges.assign(btns.size(), 0);
        randSpeeds.assign(btns.size(), 1);
        isReached.assign(btns.size(), false);
        SetUpBobbing();
    }
    LockControl();
}

routine::Routine MenuManager::SetUpBobbing()
{
    for (std::size_t i = 0; i < btns.size(); ++i) {
        // Fixed mode sends neighbours opposite ways: button 0 gets -1, button 1 gets 1, button 2
        // gets -1. Random mode draws the sign for each button.
        if (isAnimationRandomMode)
            randSpeeds[i] = core::random().range(0, 2) == 0 ? -1.0f : 1.0f;
        else
            randSpeeds[i] = i % 2 == 1 ? 1.0f : -1.0f;
        randRanges[i] = core::random().range(0.2f, 0.25f);
        if (btns[i]) {
            // The resting height is read before isReached lets update() move the button; read
            // later, it would include part of the bob.
            posY[i] = btns[i]->transform().position().y;
            isReached[i] = true;
        }
        co_await routine::nextFrame();
    }
}

void MenuManager::update()
{
    if (!isAnimationOn)
        return;
    const float t = static_cast<float>(core::time().time);
    for (std::size_t i = 0; i < isReached.size(); ++i)
        if (isReached[i] && btns[i]) {
            core::Vec3 p = btns[i]->transform().position();
            // Worked out from the resting height, not added to the current one, so the offset
            // cannot build up: with a range of 0.2 the button stays within 0.2 of posY.
            p.y = posY[i] + randRanges[i] * std::sin(randSpeeds[i] * t);
            btns[i]->transform().setPosition(p);
        }
}

void MenuManager::LockControl()
{
    // A menu without locks leaves its buttons as the scene set them.
    if (locks.empty())
        return;
    isLockOpened = gradeFlags(keys::kLevel, keys::kLevelDefault);
    for (std::size_t i = 0; i < locks.size(); ++i) {
        // A button past the end of the flags counts as locked.
        const bool open = i < isLockOpened.size() && isLockOpened[i];
        if (!open)
            core::log(keys::kLockedLog);
        if (locks[i])
            locks[i]->setActive(!open);
        if (i < btns.size() && btns[i])
            ExtensionMethods::EnableDrag(*btns[i], open);
    }
}

void MenuManager::LoadLevel(int n)
{
    const auto i = static_cast<std::size_t>(n);
    if (n < 0 || i >= levelNames.size()) {
        core::log("MenuManager: no level ", n, " (", levelNames.size(), " named)");
        return;
    }
    if (leaving_)
        return; // a second press during the pause changes nothing
    // Takes the button out of update(), so it holds its height during the pause.
    if (isAnimationOn && i < isReached.size())
        isReached[i] = false;
    withSound([](SettingsManager& s) { s.BtnClickSnd(); });
    OpenLevel(n);
}

// Indexes levelNames without a test of its own, so n must be checked before the call, as LoadLevel
// does.
routine::Routine MenuManager::OpenLevel(int n)
{
    leaving_ = true;
    co_await routine::seconds(0.3);
    leaveFor(levelNames[static_cast<std::size_t>(n)]);
}

} // namespace kit::scenes
