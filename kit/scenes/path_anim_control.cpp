/*
 * Moves its object along the poses while a line fills and the poses are hidden one by one.
 * StartAnimation starts the path tween and books GetTime, which starts the fill and the chain of
 * AddPathPoint calls. pathCount links them: AddPathPoint advances it and OnAnim reads it to turn
 * the tool. DoInvoke ends a run, both when the tween completes and when there is nothing to
 * travel.
 */
#include "kit/scenes/path_anim_control.h"

#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/routine/invoke.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;
using services::common::SettingsManager;

void PathAnimControl::describe(reflect::Type<PathAnimControl>& t)
{
    // Tweens and delayed calls reach these operations by name, so a name changed here must change
    // in keys.h too.
    t.field("isDefaultStart", &PathAnimControl::isDefaultStart)
        .field("isScissor", &PathAnimControl::isScissor)
        .field("soundId", &PathAnimControl::soundId)
        .field("animSpeed", &PathAnimControl::animSpeed)
        .field("lineStartFill", &PathAnimControl::lineStartFill)
        .field("lineEndFill", &PathAnimControl::lineEndFill)
        .field("line", &PathAnimControl::line)
        .field("poses", &PathAnimControl::poses)
        .field("Oncomplete", &PathAnimControl::Oncomplete)
        .op("StartAnimation", &PathAnimControl::StartAnimation)
        .op("GetTime", &PathAnimControl::GetTime)
        .op("AddPathPoint", &PathAnimControl::AddPathPoint)
        .op("FillUpdate", &PathAnimControl::FillUpdate)
        .op("OnAnim", &PathAnimControl::OnAnim)
        .op("DoInvoke", &PathAnimControl::DoInvoke);
}

void PathAnimControl::start()
{
    if (isDefaultStart)
        StartAnimation();
}

void PathAnimControl::StartAnimation()
{
    core::log(keys::kStartAnimLog);
    object().setActive(true);
    std::vector<core::Vec3> points;
    // Positions are taken once, here: a pose moved later does not bend the path, and unset entries
    // are left out.
    for (const auto& p : poses)
        if (p)
            points.push_back(p->transform().position());
    if (points.empty() || animSpeed <= 0) {
        // Nothing to travel: the step is over at once rather than never.
        DoInvoke();
        return;
    }
    tween::Builder b = tween::movePath(object(), points, animSpeed)
                           .ease(tween::Ease::linear)
                           .onUpdate(keys::kOnAnim, object())
                           .onComplete(keys::kDoInvoke, object());
    path_ = b;
    totalSeconds_ = b.seconds();
    routine::invoke(*this, keys::kGetTime, 0.1f);
}

void PathAnimControl::GetTime()
{
    // Each pose gets an equal share of the time, whatever the distances: 8 seconds over 4 poses
    // gives 2 seconds each.
    timeTravel = poses.empty() ? 0 : totalSeconds_ / static_cast<float>(poses.size());
    if (line) {
        line->setActive(true);
        ExtensionMethods::FillValue(*line, 0);
        // This tween belongs to the line but reports to this object, so DoInvoke has to stop the
        // tweens of both.
        tween::value(*line, lineStartFill, lineEndFill, totalSeconds_)
            .ease(tween::Ease::linear)
            .onUpdate(keys::kFillUpdate, object());
    }
    routine::invoke(*this, keys::kAddPathPoint, timeTravel);
}

void PathAnimControl::AddPathPoint()
{
    core::log(keys::kPathCountLog, pathCount);
    withSound([this](SettingsManager& s) { s.PlayParticleSnd(soundId); });
    const auto i = static_cast<std::size_t>(pathCount);
    if (i < poses.size() && poses[i])
        poses[i]->setActive(false);
    ++pathCount;
    // Books itself again until every pose has been counted; with 4 poses the fourth call books
    // nothing.
    if (static_cast<std::size_t>(pathCount) < poses.size())
        routine::invoke(*this, keys::kAddPathPoint, timeTravel);
}

void PathAnimControl::FillUpdate(float val)
{
    if (line)
        ExtensionMethods::FillValue(*line, val);
}

void PathAnimControl::OnAnim()
{
    const auto i = static_cast<std::size_t>(pathCount);
    if (isScissor && i < poses.size() && poses[i])
        ExtensionMethods::SetRotation(object(), *poses[i]);
}

void PathAnimControl::DoInvoke()
{
    // The fill starts 0.1 seconds after the path and lasts as long, so it is still running when
    // the path completes. It must stop first, or it could overwrite the final value of 1 set
    // below.
    tween::stopAll(object());
    if (line)
        tween::stopAll(*line);
    withSound([](SettingsManager& s) { s.StopSounds(); });
    // Drops a pending AddPathPoint, which would otherwise count into the next run; pathCount then
    // starts again at the first pose.
    routine::cancelInvoke(*this);
    pathCount = 0;
    if (line)
        ExtensionMethods::FillValue(*line, 1);
    Oncomplete.invoke();
    object().setActive(false);
}

} // namespace kit::scenes
