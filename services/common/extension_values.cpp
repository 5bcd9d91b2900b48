// ExtensionMethods: transform setters and getters, measures, arrays, animators and the reward particle.
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "services/common/extension_methods.h"
#include "services/common/keys.h"

namespace services::common {
namespace {

using core::Object;
using core::Vec3;

// Lets callers use the Animator without a null check: they get a reference or an exception. The op
// text is the public method's name, so the message points to the call that failed and to the
// object's path.
anim::Animator& animatorOf(const Object& obj, const char* op)
{
    if (auto* a = obj.getComponent<anim::Animator>())
        return *a;
    throw std::runtime_error(std::string("ExtensionMethods.") + op + ": " + obj.path() + " has no Animator");
}

// Draws the candidates one by one into elements 0..n-1: a uniformly random permutation.
void drawPermutation(std::vector<int>& ary, std::vector<int> candidates)
{
    // The array must already hold at least as many elements as there are candidates, because the
    // writes are not bounds checked. Each pass removes one candidate, so the loop ends after n
    // passes and elements from n on keep their values.
    for (std::size_t i = 0; !candidates.empty(); ++i) {
        // The upper bound has to be exclusive, since size() itself is no valid index: with three
        // candidates left the pick is 0, 1 or 2.
        const int pick = core::random().range(0, static_cast<int>(candidates.size()));
        ary[i] = candidates[static_cast<std::size_t>(pick)];
        // Removing the drawn candidate is what prevents repeats. From {0, 1, 2} a pick of 1 writes
        // 1 and leaves {0, 2}; another pick of 1 then writes 2. Erasing from the middle makes the
        // whole draw quadratic, which matters only for long arrays.
        candidates.erase(candidates.begin() + pick);
    }
}

// An array too short for a result grows to fit instead of being written past its end.
template <class V>
void fit(V& ary, std::size_t needed, const char* op)
{
    // An array that is longer than needed is never cut, so callers keep whatever stood in the
    // surplus elements.
    if (ary.size() >= needed)
        return;
    core::log("ExtensionMethods.", op, ": the array holds ", ary.size(), " elements but ", needed,
              " are needed; it grows to fit");
    ary.resize(needed);
}

} // namespace

void ExtensionMethods::SetPosition(Object& obj, Vec3 Pos) { obj.transform().setPosition(Pos); }

void ExtensionMethods::SetPosition(Object& obj, float posX, float posY, float posZ)
{
    obj.transform().setPosition({posX, posY, posZ});
}

void ExtensionMethods::SetPosition(Object& obj, const Object& targetObj)
{
    // Copies the world position, so both objects coincide whatever their parents are.
    obj.transform().setPosition(targetObj.transform().position());
}

void ExtensionMethods::SetLocalPosition(Object& obj, Vec3 Pos) { obj.transform().setLocalPosition(Pos); }

void ExtensionMethods::SetLocalPosition(Object& obj, float posX, float posY, float posZ)
{
    obj.transform().setLocalPosition({posX, posY, posZ});
}

void ExtensionMethods::SetLocalPosition(Object& obj, const Object& targetObj)
{
    // Copies the numbers relative to the parent. Under different parents the two objects can still
    // end up in different places.
    obj.transform().setLocalPosition(targetObj.transform().localPosition());
}

Vec3 ExtensionMethods::GetPosition(const Object& obj) { return obj.transform().position(); }

Vec3 ExtensionMethods::GetLocalPosition(const Object& obj) { return obj.transform().localPosition(); }

void ExtensionMethods::SetPositionAndVisible(Object& obj, Object& targetObj, bool visible)
{
    SetPosition(obj, targetObj);
    obj.setActive(visible);
    EnableDrag(targetObj, true);
}

// Relative to the present position, so repeated calls add up: an x of 3 given twice shifts by 6.
void ExtensionMethods::ObjectOffset(Object& obj, float x, float y) { obj.transform().translate({x, y, 0}); }

void ExtensionMethods::SetScale(Object& obj, float scaleValue)
{
    obj.transform().setLocalScale({scaleValue, scaleValue, scaleValue});
}

void ExtensionMethods::SetScale(Object& obj, float scaleValueX, float scaleValueY, float scaleValueZ)
{
    obj.transform().setLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}

void ExtensionMethods::SetScale(Object& obj, const Object& targetObj)
{
    obj.transform().setLocalScale(targetObj.transform().localScale());
}

Vec3 ExtensionMethods::GetScale(const Object& obj) { return obj.transform().localScale(); }

// Adds the scales up, axis by axis, and does not average them. Entries without an object add
// nothing.
Vec3 ExtensionMethods::GetScale(const Objects& obj)
{
    Vec3 sum;
    for (const auto& ref : obj)
        if (Object* o = ref.get())
            sum += o->transform().localScale();
    return sum;
}

void ExtensionMethods::SetRotation(Object& obj, float rotValueX, float rotValueY, float rotValueZ)
{
    obj.transform().setEulerAngles({rotValueX, rotValueY, rotValueZ});
}

void ExtensionMethods::SetRotation(Object& obj, const Object& targetObj)
{
    // Copies the rotation itself instead of going through Euler angles as the overload above does.
    obj.transform().setRotation(targetObj.transform().rotation());
}

// Measured in the x-y plane only; depth is ignored. Between (0, 0, 0) and (3, 4, 50) the distance
// is 5.
float ExtensionMethods::getDistance(const Object& obj, const Object& targetObj)
{
    return core::distance(obj.transform().position().xy(), targetObj.transform().position().xy());
}

// Tests whether the target's centre lies in a box around obj that reaches maxX and maxY to each
// side. The comparison is strict: with maxX 50 an x offset of 49 hits and 50 does not, and a limit
// of 0 never hits, even on the same spot.
bool ExtensionMethods::CheckHit(const Object& obj, const Object& targetObj, float maxX, float maxY)
{
    const Vec3 a = obj.transform().position();
    const Vec3 b = targetObj.transform().position();
    return std::abs(b.x - a.x) < maxX && std::abs(b.y - a.y) < maxY;
}

float ExtensionMethods::SetRange(const Object* obj, float Value, float orgStartLimit, float orgEndLimit)
{
    // Maps onto 0 to 1, giving the fraction of the way through the original range.
    return SetRange(obj, Value, orgStartLimit, orgEndLimit, 0, 1);
}

float ExtensionMethods::SetRange(const Object*, float Value, float orgStartLimit, float orgEndLimit,
                                 float newStartLimit, float newEndLimit)
{
    const float span = orgEndLimit - orgStartLimit;
    if (span == 0)
        return newStartLimit; // an empty range has no position in it
    // Linear mapping without clamping. From 10..20 to 0..100 the value 15 gives 5 * 100 / 10 + 0 =
    // 50, and 25 gives 150. A range that runs downwards works too, as the signs cancel: from
    // 20..10 the value 15 gives -5 * 100 / -10 = 50.
    return (Value - orgStartLimit) * (newEndLimit - newStartLimit) / span + newStartLimit;
}

// True if the whole name is a decimal number that fits an int; the number itself is thrown away.
// "12" and "-5" pass, while an empty name, a lone "+" and a number too large for int fail.
bool ExtensionMethods::NameCheck(const Object& obj)
{
    const std::string& name = obj.name();
    int value = 0;
    const char* first = name.data();
    const char* last = first + name.size();
    if (first != last && *first == '+')
        ++first; // a leading plus sign parses, as with the platform's integer parsing
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use, so end == last is what rejects "12a".
    // It skips no leading spaces, so " 12" fails as well.
    return first != last && error == std::errc() && end == last;
}

int ExtensionMethods::Length(const Object& obj) { return obj.childCount(); }

std::vector<int>& ExtensionMethods::GenerateRandArray(std::vector<int>& ary, int maxN)
{
    // A maxN of 0 means the whole array. Otherwise the first maxN elements receive the values 0 to
    // maxN - 1: with maxN 5 an array of 8 gets a permutation of 0..4 in front and keeps its last
    // three elements. A negative maxN changes nothing.
    const int n = maxN == 0 ? static_cast<int>(ary.size()) : maxN;
    if (n <= 0)
        return ary;
    // Must come before the draw, which writes by index without growing the array.
    fit(ary, static_cast<std::size_t>(n), "GenerateRandArray");
    std::vector<int> candidates(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        candidates[static_cast<std::size_t>(i)] = i;
    drawPermutation(ary, std::move(candidates));
    return ary;
}

std::vector<int>& ExtensionMethods::ShuffleArray(std::vector<int>& ary)
{
    // The second parameter is taken by value, so the candidates are a copy and stay intact while
    // the array is overwritten. Duplicates appear as often as before, and an empty array stays
    // empty.
    drawPermutation(ary, ary);
    return ary;
}

std::vector<bool>& ExtensionMethods::BoolControl(std::vector<bool>& obj, bool mode)
{
    // Goes by index because vector<bool> yields proxy objects, to which a plain auto& in a range
    // loop can't bind.
    for (std::size_t i = 0; i < obj.size(); ++i)
        obj[i] = mode;
    return obj;
}

std::vector<bool>& ExtensionMethods::CheckLevels(std::vector<bool>& obj, std::string_view str)
{
    fit(obj, str.size(), "CheckLevels");
    // One character per flag, and everything but '0' counts as true: "1020" gives true, false,
    // true, false. Flags beyond the end of the text keep their values.
    for (std::size_t i = 0; i < str.size(); ++i)
        obj[i] = str[i] != '0';
    return obj;
}

// Fills the array with the group's children in child order. A group of 3 put into an array of 5
// leaves elements 3 and 4 as they were, so a reused array can still hold entries from an earlier
// group.
Objects& ExtensionMethods::getObjectsFromGroup(Objects& obj, const Object& objGroup)
{
    fit(obj, static_cast<std::size_t>(objGroup.childCount()), "getObjectsFromGroup");
    for (int i = 0; i < objGroup.childCount(); ++i)
        obj[static_cast<std::size_t>(i)] = objGroup.child(i);
    return obj;
}

Objects& ExtensionMethods::getObjectsFromGroup(const Object& obj, Objects& objArr)
{
    return getObjectsFromGroup(objArr, obj);
}

void ExtensionMethods::Play(Object& obj, const std::string& StateName, bool Visible)
{
    // Done before the Animator is looked up, so the visibility has already changed if the lookup
    // throws.
    obj.setActive(Visible);
    anim::Animator& a = animatorOf(obj, "Play");
    // EnableAnimation may have switched the Animator off earlier, so it is turned on before the
    // state is started.
    a.setEnabled(true);
    a.play(StateName);
}

void ExtensionMethods::EnableAnimation(Object& obj, bool mode) { animatorOf(obj, "EnableAnimation").setEnabled(mode); }

// Empty entries are skipped, but an object without an Animator throws and ends the loop; the ones
// before it have been switched by then.
void ExtensionMethods::EnableAnimation(const Objects& obj, bool mode)
{
    for (const auto& ref : obj)
        if (Object* o = ref.get())
            EnableAnimation(*o, mode);
}

void ExtensionMethods::PlayRewardParticle(Object& obj)
{
    Object* reward = core::find(keys::kRewardParticle);
    anim::ParticleSystem* ps = reward ? reward->getComponent<anim::ParticleSystem>() : nullptr;
    // Covers both cases, no such object and an object without the component, since ps is null in
    // either.
    if (!ps)
        throw std::runtime_error(std::string("ExtensionMethods.PlayRewardParticle: no active \"") +
                                 keys::kRewardParticle + "\" with a ParticleSystem");
    // Moved before play() so that the burst starts at obj and not at the place of the previous
    // reward.
    reward->transform().setPosition(obj.transform().position());
    ps->play(); // a reward during the last one's burst starts the burst over
}

} // namespace services::common
