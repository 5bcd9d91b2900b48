#pragma once
// Small steps a scene combines: MyClickControl changes its picture with each tap and ends after the last;
// MyMoveControl glides from one mark to another (linear, game seconds); ObjAnimControl receives animation
// events (sounds, the next step); GradeControl gives an object its look for the stored grade.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class MyClickControl : public core::Component {
public:
    core::Ref<core::Object> arrow;   // optional
    core::Ref<core::Object> doneBtn; // optional
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> moreBtn;
    core::Ref<core::Object> hAd; // optional
    bool defaultStart = false;
    bool isClickable = false;
    std::vector<render::SpriteRef> sprs;
    reflect::Actions OnComplete;

    static void describe(reflect::Type<MyClickControl>& t);
    void start() override;
    void StartClick();
    void MyClick();
    void LevelFinished1();

    int count = 0;
};

// LevelFinished1 of the click and move steps: the next and more buttons, the finish sound, the house ad.
void levelFinished(core::Object* nextBtn, core::Object* moreBtn, core::Object* hAd);

class MyMoveControl : public core::Component {
public:
    core::Ref<core::Object> startPos;
    core::Ref<core::Object> endPos;
    float time = 1; // game seconds
    bool defaultStart = false;
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> moreBtn;
    core::Ref<core::Object> doneBtn;
    core::Ref<core::Object> hAd; // optional
    reflect::Actions OnComplete;

    static void describe(reflect::Type<MyMoveControl>& t);
    void start() override;
    void StartMove();
    void Invoke();
    void LevelFinished1();
};

class ObjAnimControl : public core::Component {
public:
    reflect::Actions NextStep;

    static void describe(reflect::Type<ObjAnimControl>& t);
    void PlaySound(int n);
    void GotoNextStep();
};

class GradeControl : public core::Component {
public:
    std::vector<render::SpriteRef> mySprs; // each optional, one per grade
    Objects myPoses;
    std::vector<bool> isVisible;
    std::vector<bool> isEnable;
    std::vector<core::Color> myClrs;
    Objects objs;

    static void describe(reflect::Type<GradeControl>& t);
    void start() override;
    void InitSetup();
};

} // namespace kit::scenes
