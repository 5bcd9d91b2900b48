/*
 * Blinks the eyes through a chain of routines: a random wait, the closing frames, the opening
 * frames, then hiding and a new wait, each link starting the next. The frames come from curSprs,
 * which the variant setup points at one of the component's own lists, and are drawn on whichever
 * of the image and sprite renderer start has found. onEnable and OpenEye stop the running routines
 * before they start the chain, which keeps it single.
 */
#include "kit/scenes/eye_blink_control.h"

#include "kit/scenes/face_variants.h"
#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;

void EyeBlinkControl::describe(reflect::Type<EyeBlinkControl>& t)
{
    t.field("isScriptControl", &EyeBlinkControl::isScriptControl)
        .field("isEyeChange", &EyeBlinkControl::isEyeChange)
        .field("isBodyChange", &EyeBlinkControl::isBodyChange)
        .field("isEyeClose", &EyeBlinkControl::isEyeClose)
        .field("myId", &EyeBlinkControl::myId)
        .field("body", &EyeBlinkControl::body)
        .field("myPos", &EyeBlinkControl::myPos)
        .field("sprs0", &EyeBlinkControl::sprs0)
        .field("sprs1", &EyeBlinkControl::sprs1)
        .field("sprs2", &EyeBlinkControl::sprs2)
        .field("sprs3", &EyeBlinkControl::sprs3)
        .field("sprs4", &EyeBlinkControl::sprs4)
        .field("bodySprs", &EyeBlinkControl::bodySprs)
        .op("InitEyeSetup", &EyeBlinkControl::InitEyeSetup)
        .op("SetSprite", &EyeBlinkControl::SetSprite)
        .op("SetPosition", &EyeBlinkControl::SetPosition)
        .op("SetBodySprite", &EyeBlinkControl::SetBodySprite)
        .op("CloseEye", &EyeBlinkControl::CloseEye)
        .op("OpenEye", &EyeBlinkControl::OpenEye);
}

void EyeBlinkControl::start()
{
    image_ = getComponent<ui::Image>();
    renderer_ = getComponent<render::SpriteRenderer>();
    // With isEyeChange the stored grade picks the variant, 0 when none is stored; otherwise the id
    // set on the component does.
    InitEyeSetup(isEyeChange ? storedGrade(0) : myId);
    hide();
}

void EyeBlinkControl::InitEyeSetup(int id)
{
    SetSprite(id);
    SetPosition(id);
    if (isBodyChange)
        SetBodySprite(id);
}

// curSprs points at the member list and copies nothing. An n outside 0 to 4 leaves both the
// present frames and myId alone.
void EyeBlinkControl::SetSprite(int n)
{
    if (const auto* f = variantFrames(*this, n)) {
        myId = n;
        curSprs = f;
    }
}

void EyeBlinkControl::SetPosition(int n)
{
    if (moveToVariantMark(object(), myPos, n))
        myId = n;
}

void EyeBlinkControl::SetBodySprite(int n)
{
    // A negative n becomes a huge index here; the n < 0 test below turns it away before the index
    // is used.
    const auto i = static_cast<std::size_t>(n);
    if (bodySprs.empty() || !body || n < 0 || i >= bodySprs.size())
        return;
    ExtensionMethods::SetSprite(*body, bodySprs[i], 100, true);
}

void EyeBlinkControl::show(int frame)
{
    // curSprs is null until a variant is chosen, and then nothing is drawn. In a blink with only
    // two frames, show(2) does nothing and frame 1 stays up.
    if (!curSprs || static_cast<std::size_t>(frame) >= curSprs->size())
        return; // a variant with fewer than three frames blinks what it has
    const render::SpriteRef& s = (*curSprs)[static_cast<std::size_t>(frame)];
    if (image_) {
        image_->setEnabled(true);
        image_->setSprite(s);
    }
    if (renderer_) {
        renderer_->setEnabled(true);
        renderer_->sprite = s;
    }
}

void EyeBlinkControl::hide()
{
    if (image_)
        image_->setEnabled(false);
    if (renderer_)
        renderer_->setEnabled(false);
}

bool EyeBlinkControl::overlayShown() const
{
    return (image_ && image_->enabled()) || (renderer_ && renderer_->enabled());
}

void EyeBlinkControl::blinkAgain() { StartEyeBlink(core::random().range(kMinDelay, kMaxDelay)); }

void EyeBlinkControl::onEnable()
{
    if (!isScriptControl)
        return;
    routine::stopAll(*this);
    blinkAgain();
}

void EyeBlinkControl::onDisable()
{
    if (!isScriptControl)
        return;
    // A disable in mid-blink would otherwise leave the current frame switched on.
    hide();
    routine::stopAll(*this);
}

// The next link is called without being awaited, so this routine ends there and the chain does not
// nest.
routine::Routine EyeBlinkControl::StartEyeBlink(float delay)
{
    co_await routine::seconds(delay);
    EyeCloseAnim();
}

routine::Routine EyeBlinkControl::EyeCloseAnim()
{
    show(0);
    co_await routine::seconds(0.1);
    show(1);
    co_await routine::seconds(0.1);
    show(2);
    co_await routine::seconds(0.2);
    EyeOpenAnim();
}

// Starts at frame 1 because both callers, EyeCloseAnim and OpenEye, come from the shut frame 2.
routine::Routine EyeBlinkControl::EyeOpenAnim()
{
    show(1);
    co_await routine::seconds(0.1);
    show(0);
    co_await routine::seconds(0.05);
    hide();
    blinkAgain();
}

// Stopping the chain is what holds the eyes shut: no later link is left to open or hide them.
void EyeBlinkControl::CloseEye()
{
    routine::stopAll(*this);
    show(2);
    isEyeClose = true;
}

void EyeBlinkControl::OpenEye()
{
    // The running chain stops first, so re-opening never leaves two blink chains running side by side.
    routine::stopAll(*this);
    isEyeClose = false;
    EyeOpenAnim();
}

} // namespace kit::scenes
