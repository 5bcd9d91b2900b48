/*
 * Turns an amount of money into a row of coin objects that fly out of the box. The coins of the
 * last payout are kept in coins_, so the next payout can destroy them before it makes new ones.
 * The amount, coin values, sprites and tray are registered by name along with PayOut.
 */
#include "services/common/money_box.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "services/common/common_manager.h"

namespace services::common {

void MoneyBox::describe(reflect::Type<MoneyBox>& t)
{
    t.field("amount", &MoneyBox::amount)
        .field("coinTemplate", &MoneyBox::coinTemplate)
        .field("coinSprites", &MoneyBox::coinSprites)
        .field("coinValues", &MoneyBox::coinValues)
        .field("tray", &MoneyBox::tray)
        .field("spacing", &MoneyBox::spacing)
        .op("PayOut", &MoneyBox::PayOut);
}

void MoneyBox::PayOut()
{
    if (!coinTemplate || !tray) {
        core::log("MoneyBox: ", object().path(), " needs a coinTemplate and a tray");
        return;
    }
    for (const auto& c : coins_)
        if (c)
            core::destroy(*c);
    coins_ = CommonManager::GenerateMoney(amount, *coinTemplate, coinSprites, coinValues, *tray);
    std::string sum;
    // The row is centred on the tray's origin: with six coins 110 apart the first sits at -275 and
    // the last at 275.
    const float first = -spacing * static_cast<float>(coins_.size() - 1) / 2;
    // The box's position is converted into the tray's own space, because the coins are placed and
    // moved by local position there.
    const core::Vec3 from = tray->transform().inverseTransformPoint(transform().position());
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        core::Object& coin = *coins_[i];
        sum += (i ? "+" : "") + coin.name();
        coin.transform().setLocalPosition(from);
        tween::moveLocal(coin, {first + spacing * static_cast<float>(i), 0, 0}, 0.4f)
            .ease(Ease::easeOutBack)
            .delay(0.08f * static_cast<float>(i));
    }
    core::log("MoneyBox: paid out ", amount, " as ", sum);
}

} // namespace services::common
