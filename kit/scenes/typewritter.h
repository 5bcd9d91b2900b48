#pragma once
// Types a dialogue into a speech bubble word by word (wordsPerSecond, game seconds), ticking a typing
// sound at a fixed interval while it types and moving the speaker's lips; at the end of a line the
// continue button shows, after the last line the next button.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace services::common {
class SettingsManager;
}
namespace ui {
class Text;
}

namespace kit::scenes {

class LipControl;
class Popupchange;

class Typewritter : public core::Component {
public:
    // Game seconds between typing ticks: fixed, so the tick neither races with the frame rate nor stops
    // at a time scale of 0.
    static constexpr float kTickSeconds = 0.12f;

    core::Ref<Popupchange> pop;
    float wordsPerSecond = 2;
    core::Ref<ui::Text> InfoTxt;
    std::vector<std::string> Dialogues;
    int TypeSoundIndex = 0;
    core::Ref<LipControl> lipCtrl; // optional
    core::Ref<core::Object> continueBtn;
    core::Ref<core::Object> NextBtn;
    bool StartOnPlay = true;
    bool EnableSound = true;
    bool isConversation = false;

    static void describe(reflect::Type<Typewritter>& t);

    void start() override;
    void update() override;

    void StartTyping();
    // The text up to the word-th space (the text before it), or the whole text once the words run out,
    // which ends the line.
    std::string GetWords(const std::string& text, int wordCount);
    void typeSound();
    void checkDailogueEnd();

    services::common::SettingsManager* settingsMngr = nullptr;
    std::string fullText;
    std::string textShownOnScreen;
    float timeElapsed = 0;
    bool istyping = false;
    int InfoStep = 0;
};

} // namespace kit::scenes
