/*
 * Reveals dialogue lines word by word and steps through them. StartTyping loads the line at
 * InfoStep and starts the repeating tick; update then turns elapsed time into a word count and
 * lets GetWords cut the text. When the words run out, GetWords itself calls checkDailogueEnd,
 * which moves InfoStep on and shows a button. The istyping flag ties these together: it is set by
 * StartTyping and cleared by checkDailogueEnd, so a line is counted only once.
 */
#include "kit/scenes/typewritter.h"

#include <cmath>

#include "kit/scenes/keys.h"
#include "kit/scenes/lip_control.h"
#include "kit/scenes/popupchange.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/i18n/i18n.h"
#include "platform/i18n/voice.h"
#include "platform/routine/invoke.h"
#include "platform/ui/text.h"

namespace kit::scenes {

using services::common::SettingsManager;

void Typewritter::describe(reflect::Type<Typewritter>& t)
{
    t.field("pop", &Typewritter::pop)
        .field("wordsPerSecond", &Typewritter::wordsPerSecond)
        .field("InfoTxt", &Typewritter::InfoTxt)
        .field("Dialogues", &Typewritter::Dialogues)
        .field("TypeSoundIndex", &Typewritter::TypeSoundIndex)
        .field("lipCtrl", &Typewritter::lipCtrl)
        .field("continueBtn", &Typewritter::continueBtn)
        .field("NextBtn", &Typewritter::NextBtn)
        .field("StartOnPlay", &Typewritter::StartOnPlay)
        .field("EnableSound", &Typewritter::EnableSound)
        .field("isConversation", &Typewritter::isConversation)
        .op("StartTyping", &Typewritter::StartTyping)
        .op("typeSound", &Typewritter::typeSound)
        .op("checkDailogueEnd", &Typewritter::checkDailogueEnd);
}

void Typewritter::start()
{
    if (core::Object* panel = object().world().find(keys::kSettingPanel))
        settingsMngr = panel->getComponent<SettingsManager>();
    if (StartOnPlay)
        StartTyping();
}

void Typewritter::StartTyping()
{
    // Asked for the next line while one is still typing (a scene moving on faster than the words): the
    // line ends first, so the call types the next one instead of restarting this one.
    if (istyping) {
        // checkDailogueEnd does not stop the tick, so it is cancelled here first.
        routine::cancelInvoke(*this, keys::kTypeSound);
        checkDailogueEnd();
    }
    // A negative InfoStep becomes a huge unsigned number, so the range check below catches it too.
    const auto line = static_cast<std::size_t>(InfoStep);
    if (line >= Dialogues.size()) {
        core::log("Typewritter: ", object().path(), " has no line ", InfoStep, " (", Dialogues.size(), " lines)");
        return;
    }
    if (isConversation && pop)
        pop->checkCharacter();
    if (continueBtn && continueBtn->activeSelf()) {
        continueBtn->setActive(false);
        if (settingsMngr)
            settingsMngr->BtnClickSnd();
    }
    if (lipCtrl)
        lipCtrl->StartAnim();
    fullText = i18n::tr(Dialogues[line]); // typed word by word in the player's language
    voice::sayText(Dialogues[line]);      // and read out to those who cannot read it yet
    textShownOnScreen.clear();
    if (InfoTxt)
        InfoTxt->setText("");
    istyping = true;
    timeElapsed = 0;
    // Cancelled before it is set up again, so that two ticks never run for one line.
    routine::cancelInvoke(*this, keys::kTypeSound);
    routine::invokeRepeating(*this, keys::kTypeSound, 0, kTickSeconds);
}

void Typewritter::update()
{
    if (!istyping)
        return;
    timeElapsed += core::time().deltaTime;
    // At 2 words per second, 0.4 s gives 0 words, 0.5 s gives 1 and 1.2 s gives 2. On the last
    // call istyping is cleared inside GetWords, yet the full text it returns is still shown below.
    textShownOnScreen = GetWords(fullText, static_cast<int>(std::floor(timeElapsed * wordsPerSecond)));
    if (InfoTxt)
        InfoTxt->setText(textShownOnScreen);
}

// For "Hi to you", count 1 gives "Hi" and 2 gives "Hi to"; at 3 there is no third space, so the
// line ends and the whole text comes back. Each space counts, so a double space takes up a word's
// time. An empty text ends the line even at count 0.
std::string Typewritter::GetWords(const std::string& text, int wordCount)
{
    if (wordCount > 0) {
        int spaces = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && ++spaces == wordCount)
                return text.substr(0, i);
    } else if (!text.empty()) {
        return "";
    }
    routine::cancelInvoke(*this, keys::kTypeSound);
    checkDailogueEnd();
    return text;
}

void Typewritter::typeSound()
{
    if (!EnableSound)
        return;
    if (settingsMngr)
        settingsMngr->PlayAtOnce(TypeSoundIndex);
    else
        withSound([this](SettingsManager& s) { s.PlayAtOnce(TypeSoundIndex); });
}

void Typewritter::checkDailogueEnd()
{
    if (!istyping)
        return; // the line has ended already; the frame that reads it again changes nothing
    istyping = false;
    ++InfoStep;
    if (lipCtrl)
        lipCtrl->StopAnimation();
    // InfoStep is already the next line's index: of 3 lines, ending the second gives 2 < 3 and the
    // continue button, ending the third gives 3 < 3 and the next button.
    const bool more = static_cast<std::size_t>(InfoStep) < Dialogues.size();
    if (more && continueBtn)
        continueBtn->setActive(true);
    if (!more && NextBtn)
        NextBtn->setActive(true);
}

} // namespace kit::scenes
