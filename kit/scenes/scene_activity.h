#pragma once
// The controller of one activity scene: an arrow points at the current step object, tapping it opens the
// step's pop-up, the scene reports each step done (GotoNextstep); after the last the win particles and the
// next button show and, in the last scene of a grade, the grade is recorded finished and the next one
// unlocked. Beside the chain: moves, pop-ups, wired-action chains, a drag onto a target, sounds and a pair
// of doors that opens onto the home scene.
//
// Units: hitValue world units (2D distance); moveTime and every tween in game seconds.
// Lists are never read past their end: a missing pop-up, background, action or door is logged and skipped.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class SceneActivity : public core::Component {
public:
    float hitValue = 1;
    float moveTime = 0.5f;
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> arrow;
    core::Ref<core::Object> hand;
    core::Ref<core::Object> winParticle; // optional
    core::Ref<core::Object> dragEndObj;
    core::Ref<core::Object> startPos;
    core::Ref<core::Object> bg;         // optional
    core::Ref<core::Object> dragParent; // optional
    bool isFinalLevel = false;
    Objects objs;
    Objects popups;
    Objects Doors;
    std::vector<render::SpriteRef> bgSprs;
    reflect::Actions activities;

    static void describe(reflect::Type<SceneActivity>& t);

    void start() override;

    void GotoNextstep();
    void ShowPopup();
    void BeginDrag(core::Object* obj);
    void OnDragMove();                    // "onDrag"
    void OnDragMoveOf(core::Object* obj); // "onDrag" with the dragged object: only that drag moves
    void EndDrag();
    void EndDragOf(core::Object* obj);
    void MoveObj(core::Object* obj);
    void MoveObjWithFun(core::Object* obj);
    void MoveToObj(core::Object* obj);
    void MoveToObjWithFun(core::Object* obj);
    void ShowObj(core::Object* obj);
    void ShowObjWithFun(core::Object* obj);
    void HideObj(core::Object* obj);
    void HideObjWithFun(core::Object* obj);
    void GotoActivity();
    void PlayParticleSound(int n);
    void StopSounds();
    void opendoor();
    void FillUpdate(float val);
    void FillUpdate1(float val);
    void LoadHome();
    void LoadScene(const std::string& name);
    void LevelDone() {}

    int stepCount = 0;
    int activityCount = 0;
    int childIndex = 0;
    float dist = 0;
    core::Vec3 Pos;
    core::Ref<core::Object> tempParent;
    core::Ref<core::Object> curObj;
    core::Ref<core::Object> curHitObj;

private:
    void enableStep();
    void finishLevel();
    void move(core::Object* obj, bool to, bool chain);
    void pop(core::Object* obj, bool show, bool chain);
    float ownScale(core::Object& obj);
    void fill(std::size_t door, float val);

    // Each object's own scale, taken the first time it is shown or hidden, so a hide then a show brings
    // it back at that scale instead of the 0 the hide left.
    std::vector<std::pair<core::Ref<core::Object>, float>> scales_;
};

} // namespace kit::scenes
