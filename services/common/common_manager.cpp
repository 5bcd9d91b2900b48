/*
 * Sizes sprites, copies template objects, keeps the coin purse and level flags in the preference
 * store, and lays out a column of buttons. The CreateObject overloads build on the one that takes
 * only a position, and GenerateMoney makes its coins through them. For the column, checkHeight
 * shrinks the buttons until they fit, leaves their total height and spacing in btnHeight and
 * btnSpace, and calls setPosition, which reads both. Callers fill panel3, Btns, resize and
 * parentStartY beforehand.
 */
#include "services/common/common_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "services/common/keys.h"

namespace services::common {
namespace {

using core::Object;

ui::Rect* rectIfAny(const core::Ref<Object>& obj) { return obj ? obj->getComponent<ui::Rect>() : nullptr; }

// Callers add in 64 bits and the sum is clamped here, so 2147483640 + 100 is stored as 2147483647
// instead of overflowing. There is no floor at zero: the purse can go negative.
void storeCoins(long long value)
{
    const long long lo = std::numeric_limits<int>::min();
    const long long hi = std::numeric_limits<int>::max();
    prefs::store().setInt(keys::kCoinCount, static_cast<int>(std::clamp(value, lo, hi)));
}

} // namespace

Object& CommonManager::SetSprite(Object& obj, const render::SpriteRef& spr, float ratio)
{
    // Passing the current active flag keeps a hidden object hidden.
    ExtensionMethods::SetSprite(obj, spr, ratio, obj.activeSelf());
    return obj;
}

Object& CommonManager::SetSpriteG(Object& obj, const render::SpriteRef& spr, Object*, Object*, const Objects*)
{
    auto* image = obj.getComponent<ui::Image>();
    if (!image) {
        core::log("CommonManager.SetSpriteG: ", obj.path(), " has no UI image (Image)");
        return obj;
    }
    image->setSprite(spr);
    // A null sprite or one without width still reaches the image but leaves its size alone, which
    // also avoids dividing by zero.
    if (spr && spr->size().x > 0)
        image->rect().setSize({kGroupWidth, std::floor(kGroupWidth * spr->size().y / spr->size().x)});
    return obj;
}

Object& CommonManager::CreateObject(Object& obj, const render::SpriteRef& spr, core::Vec3 pos, Object& parentObj,
                                    int itemID, float ratio, int groupID)
{
    Object& copy = CreateObject(obj, pos, parentObj, ratio);
    for (const auto& c : copy.components())
        if (auto* ids = dynamic_cast<ItemIds*>(c.get()))
            ids->setItemIds(itemID, groupID);
    copy.setName(std::to_string(itemID));
    SetSprite(copy, spr, ratio);
    return copy;
}

Object& CommonManager::CreateObject(Object& obj, const render::SpriteRef& spr, core::Vec3 pos, Object& parentObj,
                                    float ratio)
{
    Object& copy = CreateObject(obj, pos, parentObj, ratio);
    SetSprite(copy, spr, ratio);
    return copy;
}

Object& CommonManager::CreateObject(Object& obj, core::Vec3 pos, Object& parentObj, float)
{
    // The copy starts unrotated whatever the template's rotation. It then takes the template's
    // local scale, so a parent scaled by 2 doubles its world size.
    Object& copy = scene::instantiate(obj, pos, core::Quat::identity(), &parentObj);
    copy.transform().setLocalScale(obj.transform().localScale());
    // A UI copy's layout rectangle first places it from its anchored position: sync it, then move it.
    if (auto* rect = copy.getComponent<ui::Rect>()) {
        rect->layout();
        copy.transform().setPosition(pos);
    }
    copy.setActive(true);
    return copy;
}

Objects CommonManager::GenerateMoney(int totalValue, Object& runTimeObj,
                                     const std::vector<render::SpriteRef>& moneySprs, const std::vector<int>& moneyVal,
                                     Object& parentObj, float spriteRatio)
{
    Objects made;
    int remaining = totalValue;
    // Runs from the last denomination down, which is why moneyVal must ascend. 37 with {1, 5, 10}
    // gives three 10s, leaving 7, then one 5 and two 1s.
    for (int i = static_cast<int>(moneyVal.size()) - 1; i >= 0 && remaining > 0; --i) {
        const int value = moneyVal[static_cast<std::size_t>(i)];
        if (value <= 0)
            continue; // a coin worth nothing would never bring the remainder down
        // Pictures pair with denominations by index; a denomination without a picture gets a null
        // sprite.
        const render::SpriteRef picture =
            i < static_cast<int>(moneySprs.size()) ? moneySprs[static_cast<std::size_t>(i)] : nullptr;
        while (remaining >= value) {
            const core::Vec3 spot =
                parentObj.transform().position() + core::Vec3(static_cast<float>(core::random().range(-1, 1)),
                                                              static_cast<float>(core::random().range(-1, 1)), 0);
            made.emplace_back(&CreateObject(runTimeObj, picture, spot, parentObj, value, spriteRatio, i));
            remaining -= value;
        }
    }
    return made;
}

anim::Animator& CommonManager::EyeControl(anim::Animator& ac, const std::string& stateName)
{
    // Skipping play() when the state is already running lets callers repeat the request without
    // restarting it.
    if (!ac.isInState(stateName))
        ac.play(stateName);
    return ac;
}

void CommonManager::AddCoins(int n) { storeCoins(static_cast<long long>(prefs::store().getInt(keys::kCoinCount)) + n); }

void CommonManager::RemoveCoins(int n)
{
    storeCoins(static_cast<long long>(prefs::store().getInt(keys::kCoinCount)) - n);
}

std::string CommonManager::UpdateLevels(std::string str, int n)
{
    if (n < 0) {
        core::log("CommonManager.UpdateLevels: no level ", n, " in \"", str, "\"");
        return str;
    }
    if (static_cast<std::size_t>(n) >= str.size())
        str.resize(static_cast<std::size_t>(n) + 1, '0'); // levels not yet recorded are not done
    str[static_cast<std::size_t>(n)] = '1';
    return str;
}

void CommonManager::AddLevels(const std::string& levelName, int levelCount)
{
    std::string str = prefs::store().getString(levelName);
    // Each call appends, so asking twice for the same levels adds them twice. A negative count
    // becomes 0; cast straight to size_t it would be a huge length.
    str.append(static_cast<std::size_t>(std::max(0, levelCount)), '0');
    prefs::store().setString(levelName, str);
    core::log(keys::kAddLevelLog, str);
}

std::vector<int>& CommonManager::GenerateRandArray1(std::vector<int>& ary, int maxN)
{
    if (maxN <= 0)
        return ary;
    return ExtensionMethods::GenerateRandArray(ary, maxN);
}

Object& CommonManager::resizeButtons(Object& obj, const ui::Box& rect)
{
    const float w = rect.width;
    const float h = rect.height;
    // Width drops by one and height follows the old shape: 101 x 50 becomes 100 x 49, from 100 /
    // 2.02 = 49.5 rounded down. A height of 0 is skipped because the ratio divides by it.
    if (auto* r = obj.getComponent<ui::Rect>(); r && h > 0)
        r->setSize({w - 1, std::floor((w - 1) / (w / h))});
    return obj;
}

void CommonManager::checkHeight()
{
    ui::Rect* panel = rectIfAny(panel3);
    const int n = static_cast<int>(Btns.size());
    if (!panel || n == 0)
        return;
    if (pos.size() < Btns.size())
        pos.resize(Btns.size()); // a longer column than the usual four gets room for its rectangles
    const float free = panel->size().y - kPanelMargin;
    for (;;) {
        btnHeight = 0;
        bool canShrink = true;
        for (int i = 0; i < n; ++i) {
            ui::Rect* r = rectIfAny(Btns[static_cast<std::size_t>(i)]);
            pos[static_cast<std::size_t>(i)] = r ? r->rect() : ui::Box{};
            // One button down to a width of 1 ends the shrinking for the whole column.
            btnHeight += pos[static_cast<std::size_t>(i)].height;
            if (r && pos[static_cast<std::size_t>(i)].width <= 1)
                canShrink = false;
        }
        btnSpace = (free - btnHeight) / static_cast<float>(n + 1);
        // Each of the n + 1 gaps must keep at least 3 units. With free 311, three buttons may take
        // 299: at 100 each they fail, one pass cuts them to 99, and 297 fits with a spacing of
        // 3.5.
        if (btnHeight <= free - static_cast<float>(3 * n + 3))
            break;
        if (!canShrink) {
            // Shrinking stops at one unit of width: place what there is instead of looping for ever.
            core::log("CommonManager.checkHeight: ", n, " buttons cannot fit in ", panel3->path(), " (",
                      panel->size().y, " units high)");
            break;
        }
        for (int i = 0; i < n; ++i)
            if (Object* b = Btns[static_cast<std::size_t>(i)].get())
                resizeButtons(*b, pos[static_cast<std::size_t>(i)]);
    }
    setPosition();
}

void CommonManager::setPosition()
{
    ui::Rect* panel = rectIfAny(panel3);
    const int n = static_cast<int>(Btns.size());
    if (!panel || n == 0)
        return;
    auto height = [](ui::Rect* r) { return r ? r->size().y : 0.0f; };
    ui::Rect* first = rectIfAny(Btns[0]);
    if (first)
        first->object().transform().setLocalPosition({0, -(height(first) * 0.5f), 0});
    for (int i = 0; i + 1 < n; ++i) {
        ui::Rect* a = rectIfAny(Btns[static_cast<std::size_t>(i)]);
        ui::Rect* b = rectIfAny(Btns[static_cast<std::size_t>(i) + 1]);
        if (!b)
            continue;
        float y = 0;
        if (a) {
            a->layout();
            y = a->anchoredPosition.y;
        }
        // Centre to centre is half of each height plus the spacing: with heights of 100 and
        // spacing 25, the centres fall at -50, -175 and -300.
        b->object().transform().setLocalPosition({0, y - (height(a) * 0.5f + btnSpace + height(b) * 0.5f), 0});
    }
    if (resize) {
        const float free = panel->size().y - kPanelMargin;
        // Half of the space left unused goes above the column. With free 400, three buttons of 100
        // and two gaps of 25 make 350, so the offset from parentStartY is -25.
        const float column = btnHeight + btnSpace * static_cast<float>(n - 1);
        resize->transform().setLocalPosition({0, parentStartY - (free - column) * 0.5f, 0});
    }
}

} // namespace services::common
