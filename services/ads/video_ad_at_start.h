#pragma once
// Shows a rewarded-SDK video once, when its scene starts (second game id).
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace services {

class videoAdAtStart : public core::Component {
public:
    static void describe(reflect::Type<videoAdAtStart>& t);
    void start() override;
};

} // namespace services
