#pragma once
// The kit's operation library: class-wide gestures over the engine and the tween facility (move a piece
// between marker objects, pop a panel up, show a pointing hand, hide a group of widgets, size a widget to
// its sprite, shuffle an index array). No instances, no state of its own.
//
//   ExtensionMethods::popUp(panel, 0, 1, 0.5f);                          // springy, game seconds
//   ExtensionMethods::arrowhandAnim(hand, from, to);                     // a hand sliding to `to`, forever
//   ExtensionMethods::HideHand(hand);
//   ExtensionMethods::moveToEffect(piece, piece, slot, Ease::easeOutBack, 0.4f, *this->object(), "Placed");
//
// Units: positions in world units (tweens of position work in world space), scales local, angles in
// degrees, times in game seconds unless a name says real. Marker objects (startPosObj, endPosObj,
// targetObj) are read once, when called. Layout sizes (SetSprite, anchored positions) are canvas units.
// Callbacks name an operation called on every component of `ScriptRef` that has it, with `paramInt`.
//
// Looping helpers (moveToLoop, arrowhandAnim) keep one move per object: calling one again replaces the
// object's running position tween instead of adding another. Array operations never step past an array's end:
// what does not fit is left out and logged.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace services::common {

using Objects = std::vector<core::Ref<core::Object>>;
using tween::Ease;

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // Position tweens: jump to startPosObj, then move (linear unless a curve is given).
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj, float time);
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj, float time,
                                 core::Object& ScriptRef, const std::string& onComplete);
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj, float time,
                                 core::Object& ScriptRef, const std::string& onComplete, int paramInt);
    // To a point; these do not activate obj.
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, core::Vec3 Position, float time);
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, core::Vec3 Position, float time,
                                 core::Object& ScriptRef, const std::string& onComplete);
    // By an offset from the start marker; the target depth is always 0.
    static tween::TweenId moveTo(core::Object& obj, core::Object& startPosObj, float addX, float addY, float time);
    static tween::TweenId moveToLoop(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj, float time);
    static tween::TweenId moveToEffect(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj,
                                       Ease easeType, float time);
    static tween::TweenId moveToEffect(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj,
                                       Ease easeType, float time, core::Object& ScriptRef,
                                       const std::string& onComplete);
    static tween::TweenId moveToEffect(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj,
                                       Ease easeType, float time, core::Object& ScriptRef,
                                       const std::string& onComplete, int paramInt);
    // Jump to startPosObj's position and travel back to where obj stood.
    static tween::TweenId moveFromEffect(core::Object& obj, core::Object& startPosObj, Ease easeType, float time);
    static tween::TweenId moveFromEffect(core::Object& obj, core::Object& startPosObj, Ease easeType, float time,
                                         core::Object& ScriptRef, const std::string& onComplete);
    static tween::TweenId moveFromEffect(core::Object& obj, core::Object& startPosObj, Ease easeType, float time,
                                         core::Object& ScriptRef, const std::string& onComplete, int paramInt);
    // Jump to endPosObj (startPosObj is not read) and travel back home.
    static tween::TweenId moveToEffectHome(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj,
                                           Ease easeType, float time, core::Object& ScriptRef,
                                           const std::string& onComplete, int paramInt);
    // The pointing hand: from startPosObj to endPosObj, restarting each cycle, forever.
    static tween::TweenId arrowhandAnim(core::Object& obj, core::Object& startPosObj, core::Object& endPosObj,
                                        float time = 1);
    // 0.3 s linear to Position; HideAfterAnim has no effect (kept for callers that pass it).
    static tween::TweenId resetObjPos(core::Object& obj, core::Vec3 Position, bool HideAfterAnim = false);
    // Stops every tween of obj, then deactivates it.
    static void HideHand(core::Object& obj);

    // Scale tweens (local scale).
    static tween::TweenId scaleTo(core::Object& obj, float x, float y, float z, float time);
    static tween::TweenId scaleTo(core::Object& obj, float x, float y, float z, float time, core::Object& ScriptRef,
                                  const std::string& onComplete);
    static tween::TweenId scaleTo(core::Object& obj, float x, float y, float z, float time, core::Object& ScriptRef,
                                  const std::string& onComplete, int paramInt);
    static tween::TweenId scaleToLoop(core::Object& obj, float x, float y, float z, float time);
    static tween::TweenId popUp(core::Object& obj, float StartScale, float endScale, float time);
    static tween::TweenId popUp(core::Object& obj, float StartScale, float endScale, float time,
                                core::Object& ScriptRef, const std::string& onComplete);
    static tween::TweenId popUp(core::Object& obj, float StartScale, float endScale, float time,
                                core::Object& ScriptRef, const std::string& onComplete, int paramInt);
    // Grows from 0 to its own scale x (1 s, easeOutBack); DreamHide shrinks to 0 and stays active.
    static tween::TweenId DreamShow(core::Object& obj);
    static tween::TweenId DreamHide(core::Object& obj);

    // Rotation: from startRotation's world rotation to endRotation degrees about the depth axis.
    static tween::TweenId RotateToZ(core::Object& obj, core::Object& startRotation, float endRotation, float time);

    // Number tweens on obj: onUpdate(current value) every step, then onComplete.
    static tween::TweenId ValueUpdate(core::Object& obj, float fromValue, float toValue, float time,
                                      core::Object& ScriptRef, const std::string& onUpdate,
                                      const std::string& onComplete);
    static tween::TweenId ValueUpdate(core::Object& obj, float fromValue, float toValue, float time,
                                      core::Object& ScriptRef, const std::string& onUpdate);

    // Puts obj under the pointer, 100 units in front of the "Main Camera" (the camera canvas's plane).
    static void getMousePosition(core::Object& obj);
    // The pointer's world position at that depth; false when there is no camera or no pointer.
    static bool pointerWorldPosition(core::Vec3& world);

    // Visibility and interaction (visibility groups, image alpha).
    static void Active(const Objects& obj, bool mode = false);
    static void EnableDrag(core::Object& obj, bool mode = true);
    static void EnableDrag(const Objects& obj, bool mode = true);
    static void VisibleObj(core::Object& obj, bool mode);
    static void VisibleObj(const Objects& obj, bool mode = true);
    static void setAlpha(core::Object& obj, float alpha);
    static void setAlpha(const Objects& obj, float alpha);
    static float getAlpha(core::Object& obj);
    static float getAlpha(const Objects& obj); // the sum, not the mean
    static void SetRenderAlpha(core::Object& obj, float value);
    // Real seconds: the fade runs on while the game is paused.
    static tween::TweenId FadeTo(core::Object& obj, float startVal, float endVal, float time);
    static void FadeTo(const Objects& obj, float startVal, float endVal, float time);
    static void HAdHideAndSetDefaultPos(core::Object& obj);
    static void HAdHideAndSetPos(core::Object& obj, core::Vec2 pos);

    // Sprite, colour and fill of obj's UI image. ratio: canvas units per world unit of the sprite.
    static core::Object& SetSprite(core::Object& obj, const render::SpriteRef& spr, float ratio = 100,
                                   bool visible = true);
    static const Objects& SetSprite(const Objects& obj, const render::SpriteRef& spr, float ratio = 100,
                                    bool visible = true);
    static core::Object& ChangSprite(core::Object& obj, const render::SpriteRef& spr);
    static render::SpriteRef GetSprite(core::Object& obj);
    static void SetColor(core::Object& obj, core::Color targetColor);
    static core::Color GetColor(core::Object& obj);
    static void FillValue(core::Object& obj, float fillValue = 1);
    static void SetFill(core::Object& obj, float fillValue);
    static float GetFill(core::Object& obj);

    // Position, scale and rotation.
    static void SetPosition(core::Object& obj, core::Vec3 Pos);
    static void SetPosition(core::Object& obj, float posX, float posY, float posZ);
    static void SetPosition(core::Object& obj, const core::Object& targetObj);
    static void SetLocalPosition(core::Object& obj, core::Vec3 Pos);
    static void SetLocalPosition(core::Object& obj, float posX, float posY, float posZ);
    static void SetLocalPosition(core::Object& obj, const core::Object& targetObj);
    static core::Vec3 GetPosition(const core::Object& obj);
    static core::Vec3 GetLocalPosition(const core::Object& obj);
    static void SetPositionAndVisible(core::Object& obj, core::Object& targetObj, bool visible = true);
    static void ObjectOffset(core::Object& obj, float x = 0, float y = 0);
    static void SetScale(core::Object& obj, float scaleValue);
    static void SetScale(core::Object& obj, float scaleValueX, float scaleValueY, float scaleValueZ);
    static void SetScale(core::Object& obj, const core::Object& targetObj);
    static core::Vec3 GetScale(const core::Object& obj);
    static core::Vec3 GetScale(const Objects& obj); // component-wise sum
    static void SetRotation(core::Object& obj, float rotValueX, float rotValueY, float rotValueZ);
    static void SetRotation(core::Object& obj, const core::Object& targetObj);
    static void SetPivot(core::Object& obj, const core::Object& targetObj);

    // Measures and tests (x and y only).
    static float getDistance(const core::Object& obj, const core::Object& targetObj);
    static bool CheckHit(const core::Object& obj, const core::Object& targetObj, float maxX, float maxY);
    // Value mapped from the original range to 0..1 (or to the new range). Equal original limits give the
    // new start (0) instead of a division by zero. obj is not read.
    static float SetRange(const core::Object* obj, float Value, float orgStartLimit, float orgEndLimit);
    static float SetRange(const core::Object* obj, float Value, float orgStartLimit, float orgEndLimit,
                          float newStartLimit, float newEndLimit);
    static bool NameCheck(const core::Object& obj); // the whole name is a 32-bit integer
    static int Length(const core::Object& obj);     // direct children

    // Arrays.
    static std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN = 0);
    static std::vector<int>& ShuffleArray(std::vector<int>& ary);
    static std::vector<bool>& BoolControl(std::vector<bool>& obj, bool mode);
    static std::vector<bool>& CheckLevels(std::vector<bool>& obj, std::string_view str);
    static Objects& getObjectsFromGroup(Objects& obj, const core::Object& objGroup);
    static Objects& getObjectsFromGroup(const core::Object& obj, Objects& objArr);

    // Animation and effects.
    static void Play(core::Object& obj, const std::string& StateName, bool Visible = true);
    static void EnableAnimation(core::Object& obj, bool mode = true);
    static void EnableAnimation(const Objects& obj, bool mode = true);
    static void PlayRewardParticle(core::Object& obj);
};

} // namespace services::common
