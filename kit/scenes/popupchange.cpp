/*
 * Steps through characterOrder, one entry per call, and hands the typewriter and the bubble what
 * belongs to that character. An entry is an index into both lips and popupSpr, and charcount keeps
 * the place between calls.
 */
#include "kit/scenes/popupchange.h"

#include "kit/scenes/lip_control.h"
#include "kit/scenes/typewritter.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

void Popupchange::describe(reflect::Type<Popupchange>& t)
{
    t.field("popup", &Popupchange::popup)
        .field("lips", &Popupchange::lips)
        .field("popupSpr", &Popupchange::popupSpr)
        .field("characterOrder", &Popupchange::characterOrder)
        // "type" names the component type in scene files, so the field is read as "typewritter" there.
        .field("typewritter", &Popupchange::type)
        .op("checkCharacter", &Popupchange::checkCharacter);
}

void Popupchange::checkCharacter()
{
    if (charcount >= static_cast<int>(characterOrder.size()))
        return;
    const int c = characterOrder[static_cast<std::size_t>(charcount)];
    // Counted before the entry is checked, so a negative one uses up its turn and the next call
    // moves on.
    ++charcount;
    const auto i = static_cast<std::size_t>(c);
    if (c < 0) {
        core::log("Popupchange: ", object().path(), " has no character ", c);
        return;
    }
    // Lips and picture are checked apart: for character 1 with one lips entry and two pictures,
    // only the picture changes.
    if (type && i < lips.size())
        type->lipCtrl = lips[i];
    if (popup && i < popupSpr.size() && popupSpr[i])
        services::common::ExtensionMethods::SetSprite(*popup, popupSpr[i], 100, true);
}

} // namespace kit::scenes
