/*
 * Draws a sprite over its layout box, whole or partly filled. Each populateMesh call lays out the
 * rectangle, lets drawnBox shrink it when the aspect is kept, then emits either one quad or the
 * triangles of the fill. The fill is computed on the shrunken box, so a half fill covers half the
 * picture rather than half the layout.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/reflect/type.h"
#include "platform/ui/rect.h"

namespace ui {

void Image::describe(reflect::Type<Image>& t)
{
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .op("SetFillAmount", &Image::setFillAmount)
        .op("SetNativeSize", &Image::setNativeSize);
}

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

core::Vec2 Image::spriteSize() const
{
    // Canvas units are hundredths of a world unit, whatever the sprite's own pixels per unit.
    return sprite ? sprite->size() * 100.0f : core::Vec2{};
}

void Image::setNativeSize()
{
    if (sprite)
        rect().setSize(spriteSize());
}

Box Image::drawnBox()
{
    Box box = rect().rect();
    core::Vec2 native = spriteSize();
    // Without a sprite the native size is zero, so this return also guards the divisions below.
    if (!preserveAspect || native.x <= 0 || native.y <= 0 || box.width <= 0 || box.height <= 0)
        return box;
    float aspect = native.x / native.y;
    core::Vec2 pivot = rect().pivot;
    // The box is too wide, so its height stays and the pivot shares out the spare width: a square
    // sprite in a 200 by 100 box with pivot x 0.5 gets w 100 and x moves by 50.
    if (box.width / box.height > aspect) {
        float w = box.height * aspect;
        box.x += (box.width - w) * pivot.x;
        box.width = w;
    } else {
        float h = box.width / aspect;
        box.y += (box.height - h) * pivot.y;
        box.height = h;
    }
    return box;
}

void Image::populateMesh(GraphicMesh& mesh)
{
    rect().layout();
    mesh.sprite = sprite;
    Box box = drawnBox();
    core::Color c = drawColor();
    if (fillMethod == FillMethod::None || fillAmount >= 1) {
        addBox(mesh, box, {}, c);
        return;
    }
    const core::Transform& t = transform();
    // v is flipped to the top-left origin that addBox uses.
    for (const FillVertex& v : fillTriangles(box, fillMethod, fillAmount, fillOrigin, fillClockwise))
        mesh.vertices.push_back({t.transformPoint({v.position.x, v.position.y, 0}).xy(), c, {v.uv.x, 1 - v.uv.y}});
}

} // namespace ui
