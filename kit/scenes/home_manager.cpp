/*
 * Runs the home screen: the pieces fly in one after another, then the terms notice appears if it
 * is still due, the random particle bursts begin and the locks are set from the stored grade
 * flags. Meanwhile update bobs the title and silences the particles while a panel is up. Choosing
 * a grade or resetting changes the store first and then leaves through one shared path. That path
 * sets leaving_, which the fly-in reads, as it may still be running by then.
 */
#include "kit/scenes/home_manager.h"

#include <cmath>

#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/device/settings.h"
#include "platform/device/url.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/invoke.h"
#include "services/ads/parental_gate.h"
#include "services/ads/scene_transitions.h"
#include "services/common/exit_panel.h"
#include "services/common/extension_methods.h"
#include "services/common/settings_manager.h"

namespace kit::scenes {

using services::common::ExtensionMethods;
using services::common::SettingsManager;

void HomeManager::describe(reflect::Type<HomeManager>& t)
{
    // Delayed and repeated calls are given a key instead of a function, so the methods they reach,
    // such as AnimateIntro and ParticleControl, are listed here as ops.
    t.field("loadSceneCtrl", &HomeManager::loadSceneCtrl)
        .field("Title", &HomeManager::Title)
        .field("particleP", &HomeManager::particleP)
        .field("termsPanel", &HomeManager::termsPanel)
        .field("termsPanelStartPos", &HomeManager::termsPanelStartPos)
        .field("isTitleAnim", &HomeManager::isTitleAnim)
        .field("isMenu", &HomeManager::isMenu)
        .field("moveObjs", &HomeManager::moveObjs)
        .field("startPoses", &HomeManager::startPoses)
        .field("nextMoveObjDelayies", &HomeManager::nextMoveObjDelayies)
        .field("animTimes", &HomeManager::animTimes)
        .field("btns", &HomeManager::btns)
        .field("locks", &HomeManager::locks)
        .field("showGroup0", &HomeManager::showGroup0)
        .field("showGroup1", &HomeManager::showGroup1)
        .field("showGroup2", &HomeManager::showGroup2)
        .field("showGroup3", &HomeManager::showGroup3)
        .field("rewParticles", &HomeManager::rewParticles)
        .field("gradeScene", &HomeManager::gradeScene)
        .op("EnableFloating", &HomeManager::EnableFloating)
        .op("ParticleControl", &HomeManager::ParticleControl)
        .op("LockControl", &HomeManager::LockControl)
        .op("AnimateIntro", &HomeManager::AnimateIntro)
        .op("LoadScene", &HomeManager::LoadScene)
        .op("ResetAndLoadMenu", &HomeManager::ResetAndLoadMenu)
        .op("LearnMore", &HomeManager::LearnMore);
}

void HomeManager::start()
{
    if (isTitleAnim && Title) {
        ExtensionMethods::SetScale(*Title, 0);
        // The resting height is read before update first moves the title, and the bobbing is
        // centred on it.
        posY = Title->transform().position().y;
        routine::invoke(*this, keys::kAnimateIntro, 0.3f);
    }
    // Both lists get one entry per piece before the fly-in starts, because EnableFloating and
    // update index them by piece number.
    floatYs.assign(moveObjs.size(), 0);
    isfloatAnim.assign(moveObjs.size(), false);
    if (particleP)
        for (core::Object* c : particleP->children())
            if (auto* p = c->getComponent<anim::ParticleSystem>())
                particles.push_back(p);
    if (!moveObjs.empty()) {
        ExtensionMethods::Active(moveObjs, false);
        if (termsPanel)
            termsPanel->setActive(false);
        FlyIn();
    } else {
        // FlyIn sets the locks when it finishes; with no pieces to fly in it is done at once.
        LockControl();
    }
}

void HomeManager::AnimateIntro()
{
    if (Title)
        ExtensionMethods::popUp(*Title, 0, 1, 1.5f);
}

// The wait after each piece separates the starts, not the landings: with a time of 0.5 and a delay
// of 0.2 the next piece sets off while the last is still moving. Lists shorter than moveObjs are
// allowed: a missing time counts as 0.5 and a missing delay as 0. An empty piece slot still uses
// up its delay.
routine::Routine HomeManager::FlyIn()
{
    for (std::size_t i = 0; i < moveObjs.size(); ++i) {
        core::Object* piece = moveObjs[i].get();
        core::Object* from = i < startPoses.size() ? startPoses[i].get() : nullptr;
        const float time = i < animTimes.size() ? animTimes[i] : 0.5f;
        if (piece) {
            piece->setActive(true);
            tween::Ease curve = tween::Ease::easeOutBack;
            // On the menu every piece gets the same curve. Elsewhere pieces 0, 1 and 9 share it,
            // piece 2 gets the elastic one and the rest keep easeOutBack.
            if (isMenu || i == 0 || i == 1 || i == 9)
                curve = tween::Ease::easeOutCirc;
            else if (i == 2)
                curve = tween::Ease::easeOutElastic;
            // The flight is handed this object, the EnableFloating key and the piece's index. A
            // piece without a start mark has no flight, so the method is called directly.
            if (from)
                ExtensionMethods::moveFromEffect(*piece, *from, curve, time, object(), keys::kEnableFloating,
                                                 static_cast<int>(i));
            else
                EnableFloating(static_cast<int>(i));
        }
        co_await routine::seconds(i < nextMoveObjDelayies.size() ? nextMoveObjDelayies[i] : 0.0f);
    }
    // A screen being left (a hand-over runs over it) keeps the notice for the next visit.
    if (termsPanel && !leaving_ && prefs::store().getInt(keys::kTerm, 0) == 0) {
        // Recorded as the notice goes up, so later visits read 1 and skip it until the key is
        // cleared.
        prefs::store().setInt(keys::kTerm, 1);
        termsPanel->setActive(true);
        if (termsPanelStartPos)
            ExtensionMethods::moveFromEffect(*termsPanel, *termsPanelStartPos, tween::Ease::easeOutCirc, 0.4f);
    }
    if (!particles.empty())
        routine::invokeRepeating(*this, keys::kParticleControl, 0.2f, 0.2f);
    // Comes last, so the reveal effects do not play while pieces are still being sent in.
    LockControl();
}

void HomeManager::EnableFloating(int n)
{
    const auto i = static_cast<std::size_t>(n);
    if (n < 0 || i >= moveObjs.size() || !moveObjs[i])
        return;
    // The piece's height at this moment becomes the centre that update adds the wave to.
    floatYs[i] = moveObjs[i]->transform().position().y;
    if (!isMenu && i == 2)
        isfloatAnim[i] = false;
}

// The terms notice, the settings and the exit panel are asked in turn, and one that does not exist
// counts as closed.
bool HomeManager::panelUp() const
{
    if (termsPanel && termsPanel->activeInHierarchy())
        return true;
    if (const services::common::SettingsManager* settings = services::common::SettingsManager::front();
        settings && settings->isSettingsOpen())
        return true;
    const services::common::ExitPanel* exit = services::common::ExitPanel::Instance.get();
    return exit && exit->isOpen();
}

void HomeManager::ParticleControl()
{
    // The repeating call goes on while a panel is up and merely skips its turn, so bursts resume
    // by themselves once the panel closes.
    if (particles.empty() || panelUp())
        return;
    const int i = core::random().range(0, static_cast<int>(particles.size()));
    if (anim::ParticleSystem* p = particles[static_cast<std::size_t>(i)])
        p->play();
}

// Any index above 2 gives showGroup3, so the caller must keep i within the grades.
const Objects& HomeManager::showGroup(std::size_t i) const
{
    switch (i) {
    case 0: return showGroup0;
    case 1: return showGroup1;
    case 2: return showGroup2;
    default: return showGroup3;
    }
}

// Without locks nothing here runs, the groups for finished grades included. Buttons and reward
// particles are matched to the locks by index, and either list may be shorter.
void HomeManager::LockControl()
{
    if (locks.empty())
        return;
    isLockOpened = gradeFlags(keys::kLevel, keys::kLevelDefault);
    curUnlockCount = 0;
    for (std::size_t i = 0; i < locks.size(); ++i) {
        // A lock with no flag of its own stays closed.
        const bool open = i < isLockOpened.size() && isLockOpened[i];
        core::Object* button = i < btns.size() ? btns[i].get() : nullptr;
        if (locks[i])
            locks[i]->setActive(!open);
        if (button)
            ExtensionMethods::EnableDrag(*button, open);
        // Runs for every open grade on each call, not just a newly opened one: with flags "1100"
        // curUnlockCount ends at 2, and each of the two grades that has a reward particle plays it
        // with the sound.
        if (open) {
            ++curUnlockCount;
            if (i < rewParticles.size() && rewParticles[i]) {
                rewParticles[i]->object().setActive(true);
                rewParticles[i]->play();
                withSound([](SettingsManager& s) { s.RevealSnd(); });
            }
        }
    }
    isLevelComplete = gradeFlags(keys::kLevelFin, keys::kLevelFinDefault);
    // Finished grades are a separate flag string from opened ones: "1000" switches on the objects
    // of showGroup0 alone. Groups are only switched on here, so an unfinished grade's objects keep
    // the state they had.
    for (std::size_t i = 0; i < locks.size() && i < isLevelComplete.size(); ++i)
        if (isLevelComplete[i])
            for (const auto& o : showGroup(i))
                if (o)
                    o->setActive(true);
}

void HomeManager::update()
{
    // One wave serves the title and the pieces, so they move in step. It is added to a stored
    // height each frame and not to the current one, which keeps them from drifting.
    const float wave = kBobAmplitude * std::sin(kBobSpeed * static_cast<float>(core::time().time));
    if (isTitleAnim && Title) {
        core::Vec3 p = Title->transform().position();
        p.y = posY + wave;
        Title->transform().setPosition(p);
    }
    for (std::size_t i = 0; i < isfloatAnim.size(); ++i)
        if (isfloatAnim[i] && moveObjs[i]) {
            core::Vec3 p = moveObjs[i]->transform().position();
            p.y = floatYs[i] + wave;
            moveObjs[i]->transform().setPosition(p);
        }
    // ParticleControl only holds back new bursts, so those still alive when a panel opens are
    // ended here.
    if (!particles.empty() && panelUp())
        for (anim::ParticleSystem* p : particles)
            if (p && p->isAlive()) {
                p->stop();
                p->clear();
            }
}

void HomeManager::LoadScene(int n)
{
    // Refused before the store is touched, so a wrong button number leaves the stored grade as it
    // was.
    if (n < 0 || n >= keys::kGrades) {
        core::log("HomeManager: no grade ", n, "; the buttons are grades 0 to ", keys::kGrades - 1);
        return;
    }
    // Stored before leaving, so that the next scene can read the chosen grade.
    prefs::store().setInt(keys::kGrade, n);
    leave(gradeScene);
}

void HomeManager::ResetAndLoadMenu()
{
    // The store is shared with the truck game: only the kit's own progress goes.
    resetProgress();
    leave(keys::kMenuScene);
}

void HomeManager::leave(const std::string& scene)
{
    // Set before the hand-over, because the control may keep this screen running for a while and
    // FlyIn must then not show the terms notice or mark it as seen.
    leaving_ = true;
    if (services::LoadSceneControl* control = loadSceneCtrl.get())
        control->LoadScene(scene);
    else
        leaveFor(scene);
}

void HomeManager::LearnMore()
{
    services::openLinkThroughGate(device::setting("privacyUrl")); // a link out: behind the parental gate
}

} // namespace kit::scenes
