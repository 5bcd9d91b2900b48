/*
 * Steps a mouth image through the sprites of one chosen variant while a line is spoken. start()
 * finds the image and selects variant 0; StartAnim runs the endless Talk routine, which draws
 * through frame(), and StopAnimation ends it on frame 0. The frame list is looked up again at each
 * step, so a SetSprite during speech shows from the next step on.
 */
#include "kit/scenes/lip_control.h"

#include "kit/scenes/face_variants.h"
#include "kit/scenes/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace kit::scenes {

void LipControl::describe(reflect::Type<LipControl>& t)
{
    t.field("isScriptControl", &LipControl::isScriptControl)
        .field("myId", &LipControl::myId)
        .field("myPos", &LipControl::myPos)
        .field("sprs0", &LipControl::sprs0)
        .field("sprs1", &LipControl::sprs1)
        .field("sprs2", &LipControl::sprs2)
        .field("sprs3", &LipControl::sprs3)
        .field("sprs4", &LipControl::sprs4)
        .op("InitLipSetup", &LipControl::InitLipSetup)
        .op("SetSprite", &LipControl::SetSprite)
        .op("SetPosition", &LipControl::SetPosition)
        .op("StartAnim", &LipControl::StartAnim)
        .op("StopAnimation", &LipControl::StopAnimation);
}

void LipControl::start()
{
    InitLipSetup();
    core::log(keys::kLipStartLog);
}

void LipControl::InitLipSetup()
{
    image_ = getComponent<ui::Image>();
    SetSprite(0);
    SetPosition(0);
}

void LipControl::SetSprite(int n)
{
    // When variantFrames gives nothing for n, both myId and the frames in use stay as they were.
    if (const auto* f = variantFrames(*this, n)) {
        myId = n;
        curSprs = f;
    }
}

void LipControl::SetPosition(int n)
{
    if (moveToVariantMark(object(), myPos, n))
        myId = n;
}

void LipControl::frame(int n)
{
    // With only two frames, the step for frame 2 draws nothing and frame 1 stays up for 0.1 + 0.2
    // + 0.1 = 0.4 seconds.
    if (!image_ || !curSprs || static_cast<std::size_t>(n) >= curSprs->size())
        return;
    image_->setSprite((*curSprs)[static_cast<std::size_t>(n)]);
}

void LipControl::StartAnim()
{
    if (!isScriptControl)
        return;
    // Ends a loop left from an earlier call; otherwise two loops would set the same image.
    routine::stopAll(*this);
    talking_ = true;
    Talk();
}

routine::Routine LipControl::Talk()
{
    co_await routine::nextFrame();
    if (image_)
        image_->setEnabled(true);
    for (;;) {
        frame(0);
        co_await routine::seconds(0.1);
        frame(1);
        co_await routine::seconds(0.1);
        frame(2);
        co_await routine::seconds(0.2);
        frame(1);
        co_await routine::seconds(0.1);
        frame(0);
        co_await routine::seconds(0.05);
    }
}

void LipControl::StopAnimation()
{
    if (!isScriptControl)
        return;
    frame(0);
    talking_ = false;
    routine::stopAll(*this);
}

} // namespace kit::scenes
