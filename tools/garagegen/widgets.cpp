/*
 * Turns short argument lists into the JSON fields of layout, sprite, button and animation
 * components. The results are plain values or objects, which callers combine with further
 * components and children.
 */
#include "tools/garagegen/widgets.h"

#include <stdexcept>

namespace garagegen {

Json rect(float x, float y, float w, float h, float anchorX, float anchorY, float pivotX, float pivotY)
{
    // Both anchors are the same point, so sizeDelta is the size itself.
    return {{"anchorMin", {anchorX, anchorY}},
            {"anchorMax", {anchorX, anchorY}},
            {"pivot", {pivotX, pivotY}},
            {"anchoredPosition", {x, y}},
            {"sizeDelta", {w, h}}};
}

Json stretch(float left, float bottom, float right, float top)
{
    // With the anchors at opposite corners, sizeDelta is relative to the parent. A left margin of
    // 20 alone gives a width of -20 and shifts the centre by 10.
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"anchoredPosition", {(left - right) / 2, (bottom - top) / 2}},
            {"sizeDelta", {-(left + right), -(bottom + top)}}};
}

Json sprite(const std::string& name, const std::string& layer, int order, Json extra)
{
    Json j = {{"sprite", name}, {"sortingLayer", layer}, {"orderInLayer", order}};
    // Extra fields are set last, so they replace a default of the same name.
    for (auto& [k, v] : extra.items())
        j[k] = v;
    return j;
}

Obj picture(const std::string& name, const std::string& spriteName, Json rectFields)
{
    Obj o(name);
    o.with("Rect", std::move(rectFields)).with("Image", {{"sprite", spriteName}, {"raycastTarget", false}});
    return o;
}

Obj button(const std::string& name, const std::string& spriteName, Json rectFields, std::vector<Json> actions)
{
    // Read before rectFields is moved from below. A stretch() rectangle is refused, since its
    // sizeDelta is not a real size.
    const auto& size = rectFields.at("sizeDelta");
    if (size[0].get<float>() < kMinButton || size[1].get<float>() < kMinButton)
        throw std::logic_error("button '" + name + "' is smaller than a finger");
    Json onClick = Json::array({scenekit::action("Click", "Play")});
    for (auto& a : actions)
        onClick.push_back(std::move(a));
    Obj o(name);
    o.with("Rect", std::move(rectFields))
        .with("Image", {{"sprite", spriteName}, {"preserveAspect", true}})
        .with("Button", {{"onClick", onClick}});
    return o;
}

Json loopClip(float duration, std::vector<Json> tracks)
{
    return {{"duration", duration}, {"loop", true}, {"tracks", tracks}};
}

Json track(const std::string& property, std::vector<Json> keys, const std::string& path)
{
    Json t = {{"property", property}, {"keys", keys}};
    // The key is left out when no path is given.
    if (!path.empty())
        t["path"] = path;
    return t;
}

} // namespace garagegen
