#pragma once
// A dress-up or decoration screen: a part panel picks the model part to change, a prop panel lists that
// part's props (fixed pages of groups, or a scrolling list), and dragging a prop onto the model puts it on
// with a wipe or a pop. Some props are locked behind reward badges a rewarded video opens. When every
// part has been changed once the done button shows; it closes the panels and runs OnComplete once. The
// choices can be saved and shown again by a later scene (a dummy level).
//
// Units: hitValue and runObjHitVal world units (2D distance, 3D for placed copies); rewardBtnOffset world
// units; propsGaps and IndividualPropSize canvas units; tweens in game seconds.
// Keys: kit/scenes/keys.h (decorKey, rewardKey), parts joined by a separator. Stored indexes are checked
// against the sprite lists; lists are never read past their end (a missing entry is logged and skipped).
#include <string>
#include <vector>

#include "platform/ads/rewarded_sdk.h"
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
namespace ui {
class Rect;
}

namespace kit::dressup {

class ObjManager;
using Objects = std::vector<core::Ref<core::Object>>;

class DressupManagerWOVideoAd : public core::Component {
public:
    static constexpr float kPanel2Page = 500;   // canvas units: the part list's second page
    static constexpr float kPanel3Page = 470;   // canvas units: the scrolling prop list's second page
    static constexpr float kScrollPause = 0.2f; // game seconds the page buttons ignore the scroll bar
    static constexpr float kWipeTime = 0.3f;
    static constexpr float kPopTime = 0.7f;
    static constexpr float kBagSlot = 50; // the "Bag" size rule's slot size, grade 4

    bool isDummyLevel = false;
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> doneBtn;
    core::Ref<core::Object> winParticle; // optional
    core::Ref<core::Object> panel2;
    core::Ref<core::Object> panel3;
    core::Ref<core::Object> panel2S;
    core::Ref<core::Object> panel3S;
    core::Ref<core::Object> p2BtnUp;
    core::Ref<core::Object> p2BtnDown;
    core::Ref<core::Object> p3BtnUp;
    core::Ref<core::Object> p3BtnDown;
    core::Ref<core::Object> p3BtnUpS;
    core::Ref<core::Object> p3BtnDownS;
    core::Ref<core::Object> panel2G1;
    core::Ref<core::Object> panel2G2;
    core::Ref<core::Object> Panel3PropsParent;
    core::Ref<core::Object> extra;
    core::Ref<core::Object> rewardBtnsParent;
    core::Ref<ui::Rect> panel2Content;
    core::Ref<ui::Rect> panel3Content;
    // optional: where a dragged prop is drawn, above the panels and their masks; default the prop's canvas
    core::Ref<core::Object> dragParent;
    int panel3PropsCount = 0;
    int runtimeObjPartId = 0;
    int eyeChangPartId = 0;
    float hitValue = 1;
    float runObjHitVal = 1;
    std::string levelMode;
    bool isRewardAvailable = false;
    bool isScrollAvailable = false;
    bool defaultStart = false;
    bool isSpriteSetMode = false;
    bool isSpriteGetMode = false;
    bool AutoButtonPosition = false;
    bool isLastHide = false;
    bool isRuntimeObjCreateMode = false;
    bool isEyeClrChangeMode = false;
    bool isruntimePropSprChangeMode = false;
    bool isAdditionlDressup = false;
    bool isNeededToReception = false;
    core::Vec2 rewardBtnOffset; // set to (0.6, -0.4) at start
    core::Ref<anim::ParticleSystem> rewardParticle;
    Objects modelParts;
    Objects modelPartsDummy; // optional, per part
    Objects extras;          // optional, per part
    Objects extraDummyies;
    std::vector<std::string> p3Groups;
    std::vector<float> propsGaps;
    std::vector<int> rewardIds;
    std::vector<int> nonDragableIds;
    std::vector<int> IndividualPropSize;
    std::vector<int> dressPartIds;
    std::vector<int> colorPartIds;
    std::vector<render::SpriteRef> modelPropsSpr;
    std::vector<render::SpriteRef> panel3PropsSpr;
    std::vector<core::Color> modelPropsClrs;
    std::vector<core::Color> eyeClrs;
    reflect::Actions OnComplete;
    std::vector<reflect::Actions> bgMove; // optional, per part

    static void describe(reflect::Type<DressupManagerWOVideoAd>& t);
    static DressupManagerWOVideoAd* instance();

    void awake() override;
    void start() override;

    void StartDressup();
    void ShowPanel2();
    void ShowPanel2Group(int n);
    void ShowPanel2Content(int n);
    void ShowPanel3Content(int n);
    void Scroll2(float value);
    void Scroll3(float value);
    void ShowPanel3Props(int partID);
    void BeginDrag(core::Object* obj);
    void OnDragProp(); // "OnDrag"
    void EndDrag();
    void OnClick(core::Object* obj);
    void BeginDragDublicateObj(core::Object* obj);
    void OnDragDublicateObj();
    void EndDragDublicateObj();
    // Bound to a badge: remembers it as the tapped badge and asks for a rewarded video; only a finished
    // video unlocks, and only that badge.
    void ShowRewardedVideo(core::Object* badge);
    void RewardUnlock();
    void VideoAdAvailable();
    void LevelDone();
    void LevelFinished();
    void HidePanels();
    void LevelFinished1();
    int ValueCheck(float value) const;
    void FillUpdate(float v);
    void FillUpdateExtra(float v);
    void HideDummy();
    void HideExtrDummy();
    void HideDummyColor();
    void EnableScroll();
    void PlayReveal(core::Object* obj);

    // Run-time state.
    int Grade = 1;
    int curPartID = 0;
    int curP3GID = 0;
    int curItemCount = 0;
    int noOfPartCompleted = 0;
    std::vector<bool> isPartsCompleted;
    int P3PropsCount = 0;
    int p3ContentPropsCount = 0;
    std::vector<core::Ref<core::Object>> panel3PropsImg;
    Objects rewardBtns;
    std::vector<int> rewardChecks;
    int rewardBtnCount = 0;
    core::Ref<core::Object> curObj;
    core::Ref<core::Object> curRewardBtn;
    core::Vec3 startPos;
    bool scrollable = false;
    bool isVideoAdAvailable = false;
    bool finished = false; // LevelFinished ran: OnComplete once, no more drops

    // Whether this dress-up's choices and rewards may be saved: its kind is one the Workshop's reset
    // knows, and its parts and rewards are within the reset's bounds.
    bool savable() const;

private:
    void initiate();
    void applySaved();
    int savedProp(int part) const;
    int firstPropOf(int part) const;
    void fillSlots(int first);
    void placeBadges();
    void layoutFixed();
    void resetSlots();
    void unlockReward(int prop, core::Object* badge);
    core::Object* wipeTarget(bool extraLayer, bool dummy) const;
    void dropOn(int a);
    void checkCompletion();
    void restartParticles();
    bool isColourPart(int part) const;
    core::Object* dummyOf(int part) const;
    ObjManager* managerOf(core::Object* obj) const;
    core::Object* slotParent() const;

    ui::DragProtocol drag_;
    int wipePart_ = -1; // the part the running wipe changes (the child may pick another meanwhile)
    core::Ref<core::Object> dupObj_;
    core::Vec3 dupStart_;
};

} // namespace kit::dressup
