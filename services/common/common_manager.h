#pragma once
// Class-wide helpers and state shared by the kit's scenes: sprite sizing, copies of template objects, the
// coin purse ("CoinCount"), level-progress flag strings, and the layout of the dress-up panel's button
// column. Sizes are canvas units; positions of copies are world units.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect.h"
#include "services/common/extension_methods.h"

namespace services::common {

// What CreateObject fills in on a copy: the record component of the dress-up props (its myID and
// myGroup) implements it, so this library needs no part of the dress-up scene.
class ItemIds {
public:
    virtual void setItemIds(int myID, int myGroup) = 0;

protected:
    ~ItemIds() = default;
};

class CommonManager {
public:
    CommonManager() = delete;

    static constexpr int kDressSprites = 15;
    static constexpr float kPanelMargin = 77; // canvas units of the panel not given to buttons
    static constexpr float kGroupWidth = 130; // canvas units, SetSpriteG's width

    static inline std::array<render::SpriteRef, kDressSprites> dress{};
    static inline int objCount = 0;
    static inline core::Ref<core::Object> panel3;
    static inline core::Ref<core::Object> resize;
    static inline Objects Btns;
    static inline float parentStartY = 0;
    static inline float btnHeight = 0;
    static inline float btnSpace = 0;
    static inline std::vector<ui::Box> pos = std::vector<ui::Box>(4);

    static core::Object& SetSprite(core::Object& obj, const render::SpriteRef& spr, float ratio = 100);
    // Width 130, height floor(130 x sprite height / width); the last three arguments are not read.
    static core::Object& SetSpriteG(core::Object& obj, const render::SpriteRef& spr, core::Object* _panel3 = nullptr,
                                    core::Object* _resize = nullptr, const Objects* _Btns = nullptr);
    static core::Object& CreateObject(core::Object& obj, const render::SpriteRef& spr, core::Vec3 pos,
                                      core::Object& parentObj, int itemID, float ratio = 100, int groupID = 0);
    static core::Object& CreateObject(core::Object& obj, const render::SpriteRef& spr, core::Vec3 pos,
                                      core::Object& parentObj, float ratio = 100);
    static core::Object& CreateObject(core::Object& obj, core::Vec3 pos, core::Object& parentObj, float ratio = 100);
    // Splits totalValue into the denominations (ascending in moneyVal), largest first; a remainder smaller
    // than every denomination is dropped, and denominations of 0 or less are skipped.
    static Objects GenerateMoney(int totalValue, core::Object& runTimeObj,
                                 const std::vector<render::SpriteRef>& moneySprs, const std::vector<int>& moneyVal,
                                 core::Object& parentObj, float spriteRatio = 100);
    static anim::Animator& EyeControl(anim::Animator& ac, const std::string& stateName);
    static void AddCoins(int n);
    static void RemoveCoins(int n);
    // str with character n set to "1"; a short string is first padded with "0".
    static std::string UpdateLevels(std::string str, int n);
    static void AddLevels(const std::string& levelName, int levelCount);
    static std::vector<int>& GenerateRandArray1(std::vector<int>& ary, int maxN);
    static void checkHeight();
    static void setPosition();
    static core::Object& resizeButtons(core::Object& obj, const ui::Box& rect);
};

} // namespace services::common
