#pragma once
// The one-part dress-up: a small panel of props for one part of a model. The panel flies in, a hand shows
// the way to the part, and dragging a prop onto the part puts it on with a wipe (or a pop) and a reveal;
// the done button then closes the panel and runs OnComplete. The choice can be saved and shown again, and
// the panel's props can come from a larger sprite list by a stored style number.
//
// Units: hitValue world units (2D distance between the drag copy and the part); tweens in game seconds.
// Keys: kit/scenes/keys.h (decorKey, styleKey). A stored prop or style outside the lists is logged and the
// default is used.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/ui/drag_protocol.h"

namespace anim {
class ParticleSystem;
}

namespace kit::dressup {

using Objects = std::vector<core::Ref<core::Object>>;

class SimpleDressup : public core::Component {
public:
    static constexpr float kFlyTime = 1;  // panel in and out
    static constexpr float kHandTime = 1; // one pass of the guiding hand
    static constexpr float kWipeTime = 1;
    static constexpr float kPopTime = 0.7f;
    static constexpr float kShrinkTime = 0.7f;
    static constexpr int kDefaultStyle = 1;

    core::Ref<core::Object> hand;
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> moreBtn;
    core::Ref<core::Object> doneBtn;
    core::Ref<core::Object> hAd; // optional
    core::Ref<core::Object> runObj;
    core::Ref<core::Object> part;
    core::Ref<core::Object> partDummy;  // optional
    core::Ref<core::Object> endAnimObj; // optional
    core::Ref<core::Object> extra;      // optional
    core::Ref<anim::ParticleSystem> rewP;
    float hitValue = 1;
    bool isDefaultStart = false;
    bool isSpriteGetMode = false;
    bool isSpriteSetMode = false;
    bool isLastHide = false;
    bool isPopMode = false;
    bool isSprChangeMode = false;
    bool isFirstMove = false;
    std::string levelMode;
    Objects panelProps;
    Objects movePoses;
    std::vector<render::SpriteRef> partSprs;
    std::vector<render::SpriteRef> dragSprs; // optional
    std::vector<render::SpriteRef> partTotalSprs;
    reflect::Actions OnComplete;

    static void describe(reflect::Type<SimpleDressup>& t);

    void start() override;

    void StartPanel();
    void StartHand();
    void SetPanelPropsSpr();
    void BeginDrag(core::Object* obj);
    void Drag();
    void EndDrag();
    void FillUpdate(float val);
    void HideDummy();
    void FromDone();
    void DoLevelEnd();
    void DoInvoke();
    void PlayReveal(core::Object* obj);
    void LevelEnd();

    int curId = 0;
    int styleId = kDefaultStyle;
    bool isFirst = false;
    core::Vec3 startPos;
    render::SpriteRef curSpr;
    core::Ref<core::Object> curObj;
    float dist = 0;
    bool savable() const;

private:
    ui::DragProtocol drag_;
    bool styled_ = false; // the panel holds its style's props
    bool done_ = false;   // FromDone ran: OnComplete once, no more drops
};

} // namespace kit::dressup
