#pragma once
// A counter text such as "3/7": how many are done of how many. Nothing happens without a text.
#include <string>
#include <string_view>

#include "platform/ui/text.h"

namespace kit::scenes {

inline void showCount(ui::Text* text, long done, long of, std::string_view separator = "/")
{
    if (text)
        text->setText(std::to_string(done) + std::string(separator) + std::to_string(of));
}

} // namespace kit::scenes
