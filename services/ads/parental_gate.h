#pragma once
// The parental gate: every link out of the game (store pages, feed install links, rating, the privacy
// page, the publisher's page) opens only after a grown-up answers a sum written in words ("twenty-three
// plus fourteen") by tapping its two digits on ten shuffled number keys. A child who cannot read cannot
// pass it by chance:
//   - a wrong digit closes the gate (one try per opening, one chance in a hundred for a random try);
//   - a digit tapped sooner than kReadingSeconds (real) after the gate opened counts as wrong;
//   - after kTriesBeforeLockout wrong tries in a row the gate refuses to open for kLockoutSeconds (real);
//   - only taps count: a swipe across the keys presses none of them.
// The gate is closable (its close key, or Escape through Close()). It builds its own picture on the first
// canvas of the scene when the scene has none.
//
//   services::openLinkThroughGate(url);      // what every link out calls instead of device::openUrl
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace ui {
class Text;
}

namespace services {

void openLinkThroughGate(const std::string& url);

class ParentalGate : public core::Component {
public:
    static constexpr double kReadingSeconds = 1.5;
    static constexpr int kTriesBeforeLockout = 3;
    static constexpr double kLockoutSeconds = 120.0;
    static constexpr double kMaxLockoutSeconds = 3600.0;

    static inline core::WeakRef<ParentalGate> instance;

    static void describe(reflect::Type<ParentalGate>& t);

    void awake() override;
    void onDestroy() override;

    // Opens the gate for this URL (nothing while locked out or already open).
    void Ask(std::string url);
    // A number key: the digit it shows.
    void Digit(int digit);
    // The close key: nothing opens.
    void Close();

    bool isOpen() const;
    const std::string& question() const { return question_; }
    int answer() const { return answer_; }
    // The digit shown on each key, left to right, top to bottom (tests and playtests find keys by it).
    const std::vector<int>& keyDigits() const { return keyDigits_; }
    static bool lockedOut();
    static void resetLockout(); // tests

    // "two hundred twenty-three": numbers 0 to 999 in words.
    static std::string inWords(int number);

private:
    void build();
    void newQuestion();
    void fail();
    void showEntry();

    core::Ref<core::Object> card_;
    core::Ref<ui::Text> questionText_;
    core::Ref<ui::Text> entryText_;
    std::vector<core::Ref<core::Object>> keys_;
    std::vector<int> keyDigits_;
    std::string pendingUrl_;
    std::string question_;
    int answer_ = 0;
    std::string entered_;
    double openedAt_ = 0;
};

} // namespace services
