#pragma once
// Switches the speaker of a conversation: for each new line, the typewriter's lips and the bubble's
// picture become those of the character whose turn it is (characterOrder); after the last entry the
// last speaker stays.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace kit::scenes {

class LipControl;
class Typewritter;

class Popupchange : public core::Component {
public:
    core::Ref<core::Object> popup;
    std::vector<core::Ref<LipControl>> lips;
    std::vector<render::SpriteRef> popupSpr;
    std::vector<int> characterOrder;
    core::Ref<Typewritter> type;

    static void describe(reflect::Type<Popupchange>& t);
    void checkCharacter();

    int charcount = 0;
};

} // namespace kit::scenes
