#pragma once
// A character's blinking eyes: an overlay (UI image or sprite renderer on the same object) shows three
// eye frames in turn every 2 to 3 game seconds (random, from the game's seeded generator), and can hold
// the eyes shut (frame 2) while the child rubs the face. Up to five variants, each with its frames, a
// mark for the eyes' position and scale, and a body sprite.
//
// A blink: frame 0 for 0.1 s, frame 1 for 0.1 s, frame 2 for 0.2 s, frame 1 for 0.1 s, frame 0 for
// 0.05 s, then hidden: 0.55 game seconds.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"

namespace render {
class SpriteRenderer;
}
namespace ui {
class Image;
}

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class EyeBlinkControl : public core::Component {
public:
    static constexpr int kVariants = 5;
    static constexpr float kMinDelay = 2, kMaxDelay = 3; // game seconds between blinks

    bool isScriptControl = true;
    bool isEyeChange = false;
    bool isBodyChange = false;
    bool isEyeClose = false;
    int myId = 0;
    core::Ref<core::Object> body;
    Objects myPos; // optional
    std::vector<render::SpriteRef> sprs0, sprs1, sprs2, sprs3, sprs4;
    std::vector<render::SpriteRef> bodySprs; // optional

    static void describe(reflect::Type<EyeBlinkControl>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void InitEyeSetup(int id);
    void SetSprite(int n);
    void SetPosition(int n);
    void SetBodySprite(int n);
    void CloseEye();
    void OpenEye();
    routine::Routine StartEyeBlink(float delay);
    routine::Routine EyeCloseAnim();
    routine::Routine EyeOpenAnim();

    const std::vector<render::SpriteRef>* curSprs = nullptr;
    bool overlayShown() const;

private:
    void show(int frame);
    void hide();
    void blinkAgain();
    ui::Image* image_ = nullptr;
    render::SpriteRenderer* renderer_ = nullptr;
};

} // namespace kit::scenes
