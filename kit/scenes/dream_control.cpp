/*
 * Shows a dream bubble with the next word of a shuffled list at a randomly picked pose, and
 * schedules the bubble's hiding each time. start must run before the first ShowDream: it fills the
 * order of words and records the scale that each show restores. A second component switches an
 * object on and off in an endless routine.
 */
#include "kit/scenes/dream_control.h"

#include "kit/scenes/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/routine/invoke.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;

void DreamControl::describe(reflect::Type<DreamControl>& t)
{
    t.field("dream", &DreamControl::dream)
        .field("dreamTxt", &DreamControl::dreamTxt)
        .field("words", &DreamControl::words)
        .field("poses", &DreamControl::poses)
        .op("ShowDream", &DreamControl::ShowDream)
        .op("HideDream", &DreamControl::HideDream);
}

void DreamControl::start()
{
    randAry.assign(words.size(), 0);
    ExtensionMethods::GenerateRandArray(randAry, static_cast<int>(words.size()));
    if (dream) {
        // Only x is kept and set back as a single number, so the bubble is taken to be scaled
        // evenly.
        dreamScale = dream->transform().localScale().x;
        dream->setActive(false);
    }
}

void DreamControl::ShowDream()
{
    if (!dream)
        return;
    if (dreamTxt && !randAry.empty()) {
        // count is a place in the shuffled order, and the entry there is the index of the word.
        const auto w = static_cast<std::size_t>(randAry[static_cast<std::size_t>(count)]);
        if (w < words.size())
            dreamTxt->setText(words[w]);
    }
    tween::stopAll(*dream);
    // A new dream cancels the hide still pending from the last one, so it stays its full time.
    routine::cancelInvoke(*this, keys::kHideDream);
    if (!poses.empty()) {
        // The result indexes poses directly, so range must leave out its upper bound: three poses
        // give 0, 1 or 2.
        const auto p = static_cast<std::size_t>(core::random().range(0, static_cast<int>(poses.size())));
        if (poses[p]) {
            ExtensionMethods::SetPosition(*dream, *poses[p]);
            ExtensionMethods::SetRotation(*dream, *poses[p]);
        }
    }
    dream->setActive(true);
    ExtensionMethods::SetScale(*dream, dreamScale);
    ExtensionMethods::DreamShow(*dream);
    // Wraps round: with three words count runs 0, 1, 2, 0. The test avoids a modulo by zero.
    if (!randAry.empty())
        count = (count + 1) % static_cast<int>(randAry.size());
    routine::invoke(*this, keys::kHideDream, kShowSeconds);
}

void DreamControl::HideDream()
{
    if (dream)
        ExtensionMethods::DreamHide(*dream);
}

void DreamControl::onDisable()
{
    if (dream)
        tween::stopAll(*dream);
}

void EyeClose::describe(reflect::Type<EyeClose>& t) { t.field("closeEye", &EyeClose::closeEye); }

void EyeClose::start() { CloseEye(); }

routine::Routine EyeClose::CloseEye()
{
    for (;;) {
        co_await routine::seconds(0.4);
        if (closeEye)
            closeEye->setActive(true);
        co_await routine::seconds(2);
        if (closeEye)
            closeEye->setActive(false);
    }
}

} // namespace kit::scenes
