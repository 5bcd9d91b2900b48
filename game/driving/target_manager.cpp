/*
 * Turns a stored string of level flags into visible locks and draggable buttons. The start fills
 * in a missing string, fixes the number of levels from its length and draws the row. Finishing a
 * level changes the store first and shows the panel; the delayed redraw then reads the store
 * again, so the string stays the one source of truth.
 */
#include "game/driving/target_manager.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "services/common/common_manager.h"
#include "services/common/extension_methods.h"

namespace game::driving {

using services::common::CommonManager;
using services::common::ExtensionMethods;

void TargetManager::describe(reflect::Type<TargetManager>& t)
{
    t.field("levelMode", &TargetManager::levelMode)
        .field("locks", &TargetManager::locks)
        .field("btns", &TargetManager::btns)
        .field("texts", &TargetManager::texts)
        .op("Dolock", &TargetManager::Dolock)
        .op("LevelEndCheck", &TargetManager::LevelEndCheck)
        .op("HidePop", &TargetManager::HidePop);
}

void TargetManager::start()
{
    auto& store = prefs::store();
    if (store.getString(levelMode).empty())
        store.setString(levelMode, kDefaultLevels);
    levelStr = store.getString(levelMode);
    // The size is set only here and bounds the later loops: a stored "1" gives one level even if
    // there are three locks.
    lockBools.assign(levelStr.size(), false);
    Dolock();
    showCaption(false);
}

void TargetManager::showCaption(bool done)
{
    if (texts.size() < 2)
        return;
    if (core::Object* normal = texts[0].get())
        normal->setActive(!done);
    if (core::Object* finished = texts[1].get())
        finished->setActive(done);
}

// A true entry in lockBools means open, so it hides the lock and enables the button.
void TargetManager::Dolock()
{
    const std::string stored = prefs::store().getString(levelMode);
    core::log("Dolock");
    core::log(stored);
    // A character the stored string lacks counts as closed.
    for (std::size_t i = 0; i < lockBools.size(); ++i)
        lockBools[i] = i < stored.size() && stored[i] != '0';
    for (std::size_t i = 0; i < lockBools.size(); ++i) {
        if (i < locks.size())
            if (core::Object* lock = locks[i].get())
                lock->setActive(!lockBools[i]);
        if (i < btns.size())
            if (core::Object* button = btns[i].get())
                ExtensionMethods::EnableDrag(*button, lockBools[i]);
    }
}

void TargetManager::LevelEndCheck()
{
    showCaption(true);
    const std::string stored = prefs::store().getString(levelMode);
    // The first closed level opens, wherever it is (not "the count of open levels").
    std::size_t firstClosed = lockBools.size();
    // Reads the stored string, not lockBools, which may be out of date until the next redraw.
    // "101000" stops at index 1.
    for (std::size_t i = 0; i < lockBools.size(); ++i)
        if (i >= stored.size() || stored[i] == '0') {
            firstClosed = i;
            break;
        }
    core::log(firstClosed);
    // An index equal to the size means that no level is closed, and the store is left alone.
    if (firstClosed < lockBools.size()) {
        prefs::store().setString(levelMode, CommonManager::UpdateLevels(stored, static_cast<int>(firstClosed)));
    }
    // The routine waits by itself, so the panel appears at once with the old locks still drawn.
    RedrawSoon();
    ExtensionMethods::VisibleObj(object(), true);
}

routine::Routine TargetManager::RedrawSoon()
{
    co_await routine::realSeconds(kRedrawSeconds);
    Dolock();
}

void TargetManager::HidePop() { ExtensionMethods::VisibleObj(object(), false); }

} // namespace game::driving
