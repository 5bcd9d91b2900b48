#pragma once
// Drag tools: a tool enters (flying in with its parent or popping up), a hand shows the way, the child
// drags it through the kit's drag protocol, and a release closer than hitValue to its target finishes it
// (OnComplete); a release further away puts it back. One core, DragToolCore, with its two families:
//
//   TargetDragTool: DragToolControl (the target is shown, reveal or drop sound, the tool hides or flies out)
//                   and DragToolSingleSetup (the tool fades out on the hit and keeps its own rest angle);
//   AnimDragTool:   DragToolControlWAnim (the hit plays animation objects for fadeTime before finishing)
//                   and MixToolControl (mix_tool_control.h: ingredients fade out as the mixture comes in).
//
// Units: hitValue world units (x and y only), startRotateZ degrees, fadeTime and every move game seconds.
// One drag at a time per tool; a drag before the tool is shown does nothing.
#include <vector>

#include "kit/tools/drag_look.h"
#include "platform/anim/particle_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/ui/drag_protocol.h"

namespace kit::tools {

using Objects = std::vector<core::Ref<core::Object>>;

class DragToolCore : public core::Component {
public:
    int soundIndex = 0;
    float hitValue = 1;
    float startRotateZ = 0;
    bool defaultStart = false;
    bool isLastHide = false;
    bool isFirstMove = false;
    bool isLastMove = false;
    core::Ref<core::Object> toolHit;    // optional: the tool itself
    core::Ref<core::Object> animator;   // optional
    core::Ref<core::Object> myPopup;    // optional
    core::Ref<core::Object> startPos;   // off-screen mark for the fly-in and fly-out
    core::Ref<core::Object> hand;       // optional
    core::Ref<core::Object> nextBtn;    // optional
    core::Ref<core::Object> moreBtn;    // optional
    core::Ref<core::Object> hAd;        // optional
    core::Ref<core::Object> dragParent; // optional
    render::SpriteRef dragSpr;          // optional
    reflect::Actions OnComplete;

    // The fields and operations every drag tool has (not defaultStart: each family says).
    static void describe(reflect::Type<DragToolCore>& t);
    void start() override;

    void StartTool();
    void ShowTool();
    void BeginDrag();
    void OnDragOp(); // "onDrag"
    void EndDrag();
    void DoInvoke();
    void setSounds();
    void LevelFinished1();

    bool isDragStart = false;
    core::Vec3 Pos;
    float dist = 0;

protected:
    virtual core::Object* target() const = 0;
    virtual bool alwaysStarts() const { return false; }
    virtual bool popsOnShow() const = 0;
    virtual void onHit() = 0;
    virtual void onMiss();
    virtual float restAngle() const { return 0; }
    virtual void onInvoke() { OnComplete.invoke(); }
    // The tool's parent (or the tool) flies to startPos and then calls op on the tool.
    void flyOut(const char* op);

    DragLook look_;
    ui::DragProtocol drag_;
};

class TargetDragTool : public DragToolCore {
public:
    bool isDrop = false;
    core::Ref<core::Object> endObj;
    core::Ref<anim::ParticleSystem> rewP; // optional

    static void describe(reflect::Type<TargetDragTool>& t);
    void start() override;
    void CommonStep();
    void PlayReveal(core::Object* obj);

protected:
    explicit TargetDragTool(bool single) : single_(single) {}
    core::Object* target() const override { return endObj.get(); }
    bool popsOnShow() const override { return defaultStart && !isFirstMove; }
    void onHit() override;
    float restAngle() const override { return single_ ? restAngle_ : 0; }
    void onInvoke() override;

private:
    bool single_;
    float restAngle_ = 0;
};

class DragToolControl : public TargetDragTool {
public:
    DragToolControl() : TargetDragTool(false) {}
    static void describe(reflect::Type<DragToolControl>& t) { t.base<TargetDragTool>(); }
};

class DragToolSingleSetup : public TargetDragTool {
public:
    DragToolSingleSetup() : TargetDragTool(true) {}
    static void describe(reflect::Type<DragToolSingleSetup>& t) { t.base<TargetDragTool>(); }
};

class AnimDragTool : public DragToolCore {
public:
    core::Ref<core::Object> endHit; // optional: animObjs[0]
    float fadeTime = 0;
    render::SpriteRef finalSpr; // optional
    Objects animObjs;

    static void describe(reflect::Type<AnimDragTool>& t);
    void start() override;
    void StopAnimation();

protected:
    core::Object* target() const override { return endHit.get(); }
    bool popsOnShow() const override { return !startPos; }
    void onHit() override;
    // The hit's sound when there are animation objects.
    virtual void hitSound();
    virtual void onMixHit() {}
};

class DragToolControlWAnim : public AnimDragTool {
public:
    static void describe(reflect::Type<DragToolControlWAnim>& t) { t.base<AnimDragTool>(); }

protected:
    bool alwaysStarts() const override { return true; }
};

} // namespace kit::tools
