#pragma once
// A money box (the gallery's piggy bank): PayOut splits `amount` into the coin values with
// CommonManager.GenerateMoney, then lines the coins up in the tray, largest first, spacing canvas
// units apart, each sliding out of the box in 0.4 game seconds. A second PayOut takes back the first.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "services/common/extension_methods.h"

namespace services::common {

class MoneyBox : public core::Component {
public:
    int amount = 37;
    core::Ref<core::Object> coinTemplate;       // a UI image, usually inactive
    std::vector<render::SpriteRef> coinSprites; // one per value
    std::vector<int> coinValues{1, 5, 10};      // ascending
    core::Ref<core::Object> tray;               // where the coins are laid out
    float spacing = 110;                        // canvas units between coin centres

    static void describe(reflect::Type<MoneyBox>& t);

    void PayOut();
    const Objects& coins() const { return coins_; }

private:
    Objects coins_;
};

} // namespace services::common
