#pragma once
// Layout helpers that keep every screen whole from 4:3 to 21:9 and clear of the advert banner.
//
// BackgroundFit: a background (a UI image, or a world sprite centred on the camera) grows, keeping its
// aspect, until it covers the whole canvas or camera view; it never shrinks below its authored size.
//
// BannerSpace: while a banner strip shows at the top of the screen, the object is laid out as if its
// parent's box ended below the strip (a top-anchored button moves down by the strip's height, a centred
// one by half, a full-screen panel loses the strip at its top). Put it on the canvas's children that must
// stay uncovered; what lies inside them moves with them. With fitHeight, an object too tall for what is
// left of its parent's height shrinks (keeping its shape) to fit, margin units from each end.
//
// BannerHide: a scene that holds it has no banner strip: the advert service's banner goes off screen when
// the scene wakes (the screens that want it, like the main menu, show it again).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace ui {
class Rect;
}

namespace game {

// Pixels from the top of the screen that a shown top banner covers (0 when none shows).
float topBannerPixels();

class BackgroundFit : public core::Component {
public:
    static void describe(reflect::Type<BackgroundFit>& t);

    void awake() override;
    void lateUpdate() override;

private:
    core::Vec2 authoredSize;  // canvas units (UI) or the sprite's world size at its authored scale
    core::Vec3 authoredScale; // world sprites
};

class BannerHide : public core::Component {
public:
    static void describe(reflect::Type<BannerHide>& t);

    void awake() override;
};

class BannerSpace : public core::Component {
public:
    bool fitHeight = false; // editor-set
    float margin = 20;      // editor-set, canvas units kept free above and below when fitting

    static void describe(reflect::Type<BannerSpace>& t);

    void awake() override;
    void update() override;
    void lateUpdate() override;

    // Canvas units of the top banner strip now on screen over this object's canvas; 0 when none shows.
    float bannerHeight() const;

private:
    void apply();
    void fit(ui::Rect& rect);
    float applied = 0; // canvas units the layout is moved by
};

} // namespace game
