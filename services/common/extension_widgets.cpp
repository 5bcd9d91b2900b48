// ExtensionMethods: visibility groups, image alpha, sprites, colours, fills and the pointer.
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/color_target.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "services/common/extension_methods.h"
#include "services/common/keys.h"

namespace services::common {
namespace {

using core::Object;

constexpr float kPointerDepth = 100;                     // world units in front of the camera
constexpr core::Vec2 kHouseAdParkedPosition{-370, -180}; // canvas units

// The component an operation needs; its absence is the caller's mistake, reported with the object's path.
template <class T>
T& need(const Object& obj, const char* op, const char* what)
{
    if (T* c = obj.getComponent<T>())
        return *c;
    throw std::runtime_error(std::string("ExtensionMethods.") + op + ": " + obj.path() + " has no " + what);
}

// Adds the group when it is missing, so EnableDrag and VisibleObj work on objects that never had
// one. setAlpha and getAlpha go through need() instead and throw in that case.
ui::CanvasGroup& groupOf(Object& obj)
{
    if (auto* g = obj.getComponent<ui::CanvasGroup>())
        return *g;
    return *obj.addComponent<ui::CanvasGroup>();
}

ui::Image& imageOf(const Object& obj, const char* op) { return need<ui::Image>(obj, op, "UI image (Image)"); }

ui::Rect& rectOf(const Object& obj, const char* op) { return need<ui::Rect>(obj, op, "layout rectangle (Rect)"); }

// The fade alpha of whatever draws obj (a UI image's renderer alpha, a sprite renderer's colour alpha ...),
// through the engine's one colour adapter.
void setRendererAlpha(Object& obj, float alpha, const char* op)
{
    // writeAlpha reports false when it finds nothing to write to. Turning that into an exception
    // keeps a fade on an object that draws nothing from passing unnoticed.
    if (!tween::writeAlpha(obj, alpha))
        throw std::runtime_error(std::string("ExtensionMethods.") + op + ": " + obj.path() +
                                 " has nothing that draws (no image, text, sprite or mesh renderer)");
}

// The sprite's world-unit bounds x ratio become the widget's size (native pixels at ratio 100 for a
// sprite of 100 pixels per unit). Without a sprite the image shows its colour and keeps its size.
void setSpriteSized(Object& obj, const render::SpriteRef& spr, float ratio, const char* op)
{
    ui::Image& image = imageOf(obj, op);
    image.setSprite(spr);
    // Guards the bounds() call, which needs an actual sprite. Bounds of 1.28 by 0.64 with ratio
    // 100 give a size of 128 by 64.
    if (spr)
        image.rect().setSize(spr->bounds().size() * ratio);
}

template <class Fn>
void each(const Objects& list, Fn&& fn)
{
    // Shared by the array forms in this file. Empty references are skipped, but an exception from
    // fn leaves the loop, so the objects after the failing one stay untouched.
    for (const auto& ref : list)
        if (Object* o = ref.get())
            fn(*o);
}

} // namespace

// Returns false, with world unchanged, if there is no camera or no pointer; callers must check the
// result before using the value.
bool ExtensionMethods::pointerWorldPosition(core::Vec3& world)
{
    render::Camera* camera = nullptr;
    if (Object* named = core::find(keys::kMainCamera))
        camera = named->getComponent<render::Camera>();
    // Reached both when no object has the expected name and when the named one carries no Camera.
    if (!camera)
        camera = render::Camera::main();
    if (!camera)
        return false;
    core::Vec2 pixels;
    const auto& pointers = input::pointers();
    // The first pointer wins, and the mouse is asked only when the list is empty.
    if (!pointers.empty())
        pixels = pointers.front().position;
    else if (!input::mousePosition(pixels))
        return false;
    world = camera->screenToWorld(pixels);
    const core::Transform& eye = camera->transform();
    // Keeps x and y from screenToWorld but takes z from the point kPointerDepth ahead of the
    // camera. An unrotated camera at z -10 gives 90; one turned half round about y looks along -z
    // and gives -110.
    world.z = (eye.position() + eye.rotation().rotate({0, 0, 1}) * kPointerDepth).z;
    return true;
}

void ExtensionMethods::getMousePosition(Object& obj)
{
    core::Vec3 world;
    if (!pointerWorldPosition(world))
        throw std::runtime_error("ExtensionMethods.getMousePosition: no \"Main Camera\" or no pointer");
    obj.transform().setPosition(world);
}

void ExtensionMethods::Active(const Objects& obj, bool mode)
{
    each(obj, [mode](Object& o) { o.setActive(mode); });
}

// Switches input only; the alpha stays, so a disabled object looks the same. Both flags change
// together, so that a disabled object also lets the pointer through to what lies behind it.
void ExtensionMethods::EnableDrag(Object& obj, bool mode)
{
    ui::CanvasGroup& g = groupOf(obj);
    g.interactable = mode;
    g.blocksRaycasts = mode;
}

void ExtensionMethods::EnableDrag(const Objects& obj, bool mode)
{
    each(obj, [mode](Object& o) { EnableDrag(o, mode); });
}

// Hides by alpha and input flags and leaves the object active, unlike Active.
void ExtensionMethods::VisibleObj(Object& obj, bool mode)
{
    ui::CanvasGroup& g = groupOf(obj);
    g.alpha = mode ? 1.0f : 0.0f;
    g.interactable = mode;
    g.blocksRaycasts = mode;
    // A shown object is cut loose from the groups above it, so a faded parent group does not dim
    // it. Hiding puts it back under them.
    g.ignoreParentGroups = mode;
}

void ExtensionMethods::VisibleObj(const Objects& obj, bool mode)
{
    // Unlike the single form, the array form leaves ignoreParentGroups alone.
    each(obj, [mode](Object& o) {
        ui::CanvasGroup& g = groupOf(o);
        g.alpha = mode ? 1.0f : 0.0f;
        g.interactable = mode;
        g.blocksRaycasts = mode;
    });
}

// Changes only the alpha. An object set to 0 here can still take pointer input, which VisibleObj
// with false would have turned off as well.
void ExtensionMethods::setAlpha(Object& obj, float alpha)
{
    need<ui::CanvasGroup>(obj, "setAlpha", "visibility group (CanvasGroup)").alpha = alpha;
}

void ExtensionMethods::setAlpha(const Objects& obj, float alpha)
{
    each(obj, [alpha](Object& o) { setAlpha(o, alpha); });
}

float ExtensionMethods::getAlpha(Object& obj)
{
    return need<ui::CanvasGroup>(obj, "getAlpha", "visibility group (CanvasGroup)").alpha;
}

// The sum of the alphas, not their average: three fully visible objects give 3. An empty list
// gives 0.
float ExtensionMethods::getAlpha(const Objects& obj)
{
    float sum = 0;
    each(obj, [&sum](Object& o) { sum += getAlpha(o); });
    return sum;
}

void ExtensionMethods::SetRenderAlpha(Object& obj, float value) { setRendererAlpha(obj, value, "SetRenderAlpha"); }

// Works on the renderer's own alpha, not on the CanvasGroup alpha that setAlpha writes. A fade to
// 0 leaves the object active.
tween::TweenId ExtensionMethods::FadeTo(Object& obj, float startVal, float endVal, float time)
{
    obj.setActive(true);
    // Applied at once so that the freshly activated object does not show at its old alpha first.
    // It also throws before any tween is created if obj has nothing to fade.
    setRendererAlpha(obj, startVal, "FadeTo");
    // Real seconds: fades run on during a pause. A cross-fade is linear.
    return tween::fadeTo(obj, endVal, time).from(startVal).ease(Ease::linear).realTime();
}

// Starts all the fades together. Their ids are dropped, so a caller who needs to follow a single
// fade should use the single form.
void ExtensionMethods::FadeTo(const Objects& obj, float startVal, float endVal, float time)
{
    each(obj, [=](Object& o) { FadeTo(o, startVal, endVal, time); });
}

void ExtensionMethods::HAdHideAndSetDefaultPos(Object& obj) { HAdHideAndSetPos(obj, kHouseAdParkedPosition); }

void ExtensionMethods::HAdHideAndSetPos(Object& obj, core::Vec2 pos)
{
    // Placed before hiding, so the object is already in position the next time it is activated.
    // Without a Rect this throws and obj is not hidden.
    rectOf(obj, "HAdHideAndSetPos").anchoredPosition = pos;
    obj.setActive(false);
}

Object& ExtensionMethods::SetSprite(Object& obj, const render::SpriteRef& spr, float ratio, bool visible)
{
    // Throws if obj has no Image, in which case the active state on the next line is not touched.
    setSpriteSized(obj, spr, ratio, "SetSprite");
    obj.setActive(visible);
    return obj;
}

const Objects& ExtensionMethods::SetSprite(const Objects& obj, const render::SpriteRef& spr, float ratio, bool visible)
{
    each(obj, [&](Object& o) { SetSprite(o, spr, ratio, visible); });
    return obj;
}

// SetSprite with the ratio fixed at 100 and without the change to the active state.
Object& ExtensionMethods::ChangSprite(Object& obj, const render::SpriteRef& spr)
{
    setSpriteSized(obj, spr, 100, "ChangSprite");
    return obj;
}

render::SpriteRef ExtensionMethods::GetSprite(Object& obj) { return imageOf(obj, "GetSprite").sprite; }

void ExtensionMethods::SetColor(Object& obj, core::Color targetColor)
{
    imageOf(obj, "SetColor").setColor(targetColor);
}

core::Color ExtensionMethods::GetColor(Object& obj) { return imageOf(obj, "GetColor").color; }

void ExtensionMethods::FillValue(Object& obj, float fillValue) { imageOf(obj, "FillValue").setFillAmount(fillValue); }

// Has the same effect as FillValue; only the method name in the error message differs.
void ExtensionMethods::SetFill(Object& obj, float fillValue) { imageOf(obj, "SetFill").setFillAmount(fillValue); }

float ExtensionMethods::GetFill(Object& obj) { return imageOf(obj, "GetFill").fillAmount; }

// Both objects need a Rect, and the message names whichever lacks it. Only the pivot is copied;
// position and size are not written here.
void ExtensionMethods::SetPivot(Object& obj, const Object& targetObj)
{
    rectOf(obj, "SetPivot").pivot = rectOf(targetObj, "SetPivot").pivot;
}

} // namespace services::common
