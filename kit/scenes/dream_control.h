#pragma once
// A dream bubble that pops up with a word (1 game second, easeOutBack) and shrinks away 1.4 game seconds
// later; the words come in a random order that repeats. EyeClose: a fixed-rhythm blink (eyes shut for 2
// of every 2.4 game seconds).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace ui {
class Text;
}

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class DreamControl : public core::Component {
public:
    static constexpr float kShowSeconds = 1.4f; // game seconds until the bubble shrinks

    core::Ref<core::Object> dream;
    core::Ref<ui::Text> dreamTxt;
    std::vector<std::string> words;
    Objects poses; // optional

    static void describe(reflect::Type<DreamControl>& t);

    void start() override;
    void onDisable() override;
    void ShowDream();
    void HideDream();

    int count = 0;
    float dreamScale = 1;
    std::vector<int> randAry;
};

class EyeClose : public core::Component {
public:
    core::Ref<core::Object> closeEye;

    static void describe(reflect::Type<EyeClose>& t);
    void start() override;
    routine::Routine CloseEye();
};

} // namespace kit::scenes
