#pragma once
// What a fade tween drives. A component whose colour has an alpha (UI image, sprite renderer) derives from
// it besides core::Component; tween::fadeTo(object, ...) fades the first such component of the object.
//
//   class Image : public core::Component, public tween::AlphaTarget {
//       float alpha() const override { return color.a; }
//       void setAlpha(float a) override { color.a = a; }
//   };
namespace tween {

class AlphaTarget {
public:
    virtual float alpha() const = 0;     // 0 transparent .. 1 opaque
    virtual void setAlpha(float a) = 0;

protected:
    ~AlphaTarget() = default;
};

} // namespace tween
