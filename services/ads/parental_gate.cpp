/*
 * Holds a link back until a sum has been answered on shuffled number keys, then opens it.
 * openLinkThroughGate() finds the current gate or creates one, and Ask() stores the link, sets a
 * question and starts the clock. Each tap reaches Digit() through its button's action and is
 * judged at once: a wrong or early one goes to fail(), which counts it and closes the gate, and
 * the last right one opens the stored link. The count of wrong tries and the lock live outside the
 * component, so they outlast a single gate.
 */
#include "services/ads/parental_gate.h"

#include "services/ads/gate_question.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/device/url.h"
#include "platform/i18n/i18n.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace services {
namespace {

constexpr const char* kInk = "#2b2146";
constexpr const char* kCream = "#fff6e0";
constexpr float kKeySize = 120; // canvas units: a grown-up's finger, and bigger than the minimum reach

// Lasts across scenes: leaving the screen does not reset the count of wrong tries.
struct Lockout {
    // Back to zero on a right answer and when a lockout begins; Close() leaves it as it is.
    int wrongInARow = 0;
    int lockouts = 0;        // since the last right answer: each lockout lasts twice the one before
    double lockedUntil = -1; // real seconds since start-up
};
Lockout& lockout()
{
    static Lockout l;
    return l;
}

// Questions vary between launches live, and repeat in headless runs so playtests can answer them.
core::Random& gateRandom()
{
    static core::Random r(device::mode() == device::Mode::Live ? static_cast<std::uint64_t>(std::time(nullptr)) : 7);
    return r;
}

core::Color colour(const char* hex) // "#rrggbb"
{
    auto channel = [&](int at) {
        // The offsets 1, 3 and 5 skip the # sign; in #ffd23f the middle pair d2 is 210, giving
        // about 0.82.
        return static_cast<float>(std::stoi(std::string(hex + at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1};
}

ui::Rect& placeRect(core::Object& o, core::Vec2 position, core::Vec2 size, core::Vec2 anchor = {0.5f, 0.5f})
{
    auto* r = o.getComponent<ui::Rect>();
    if (!r)
        r = o.addComponent<ui::Rect>();
    r->anchorMin = anchor;
    r->anchorMax = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return *r;
}

ui::Text& addText(core::Object& parent, const std::string& name, const std::string& text, core::Vec2 at,
                  core::Vec2 size, float fontSize)
{
    core::Object& o = parent.world().createObject(name, &parent);
    placeRect(o, at, size);
    auto* t = o.addComponent<ui::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->color = colour(kInk);
    // The label covers its whole key, so it must let the pointer through to the button beneath.
    t->raycastTarget = false;
    return *t;
}

core::Object& addKey(core::Object& parent, core::Object& gate, const std::string& name, const std::string& label,
                     core::Vec2 at, const char* fill, std::string op, reflect::Value arg)
{
    core::Object& o = parent.world().createObject(name, &parent);
    placeRect(o, at, {kKeySize, kKeySize});
    auto* image = o.addComponent<ui::Image>();
    image->color = colour(fill);
    auto* button = o.addComponent<ui::Button>();
    // The op is a name looked up on the gate, so it has to be one that describe() registers.
    button->onClick.list.push_back(reflect::Action{core::Ref<core::Object>(&gate), std::move(op), std::move(arg)});
    addText(o, "Label", label, {0, 0}, {kKeySize, kKeySize}, 64);
    return o;
}

} // namespace

void openLinkThroughGate(const std::string& url)
{
    ParentalGate* gate = ParentalGate::instance.get();
    if (!gate) {
        if (!core::hasEngine()) {
            core::log("Parental gate: no screen to ask on, link not opened");
            return;
        }
        // A canvas of its own, over every other and over the particles: nothing of the screen shows
        // through or takes a tap.
        core::Object& o = core::world().createObject("ParentalGate");
        auto* canvas = o.addComponent<ui::Canvas>();
        canvas->sortingLayer = "Particle";
        canvas->sortingOrder = 1000;
        gate = o.addComponent<ParentalGate>();
    }
    // Ask() relies on awake() having built the card and left the object inactive, since an active
    // gate counts as already open.
    gate->Ask(url);
}

void ParentalGate::describe(reflect::Type<ParentalGate>& t)
{
    t.op("Ask", &ParentalGate::Ask).op("Digit", &ParentalGate::Digit).op("Close", &ParentalGate::Close);
}

void ParentalGate::awake()
{
    instance = this;
    build();
    object().setActive(false);
}

void ParentalGate::onDestroy()
{
    // A newer gate may have taken over the instance by now, and must keep it.
    if (instance.get() == this)
        instance.reset();
}

std::string ParentalGate::inWords(int number) { return numberInWords(number, i18n::kSourceLanguage); }

void ParentalGate::build()
{
    core::Object& self = object();
    // Full screen and hit by the pointer: nothing behind the gate takes a tap while it is open.
    auto& rect = placeRect(self, {0, 0}, {0, 0});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    auto* dim = self.addComponent<ui::Image>();
    dim->color = core::Color{0.1f, 0.07f, 0.2f, 0.75f};

    core::Object& card = self.world().createObject("Card", &self);
    card_ = &card;
    placeRect(card, {0, 0}, {1040, 660});
    card.addComponent<ui::Image>()->color = colour(kCream);
    addText(card, "Title", "For grown-ups", {0, 270}, {700, 70}, 48);
    questionText_ = &addText(card, "Question", "", {0, 170}, {960, 110}, 40);
    entryText_ = &addText(card, "Entry", "", {0, 70}, {400, 80}, 56);

    core::Object& keys = self.world().createObject("Keys", &card);
    placeRect(keys, {0, -130}, {800, 280});
    // The two lists are indexed differently: keyDigits_ by place on the card, keys_ by digit.
    // keys_[7] stays the 7 key; newQuestion() only moves it.
    keyDigits_.assign(10, 0);
    keys_.clear();
    for (int d = 0; d < 10; ++d)
        keys_.push_back(&addKey(keys, self, "Digit" + std::to_string(d), std::to_string(d), {0, 0}, "#ffd23f", "Digit",
                                reflect::Value{d}));
    core::Object& close = addKey(card, self, "Close", "", {455, 265}, "#ffffff", "Close", reflect::Value{});
    auto* closeImage = close.getComponent<ui::Image>();
    closeImage->setSprite(render::sprites().get("btn_exit"));
    closeImage->preserveAspect = true;
}

void ParentalGate::newQuestion()
{
    auto& r = gateRandom();
    // The upper bound is left out, so each number is 101 to 449. Both limits matter: showEntry()
    // draws exactly three places.
    const int a = r.range(101, 450);
    const int b = r.range(101, 450);
    answer_ = a + b;                                      // 202 to 898: always three digits
    question_ = sumQuestion(a, b, i18n::kSourceLanguage); // the log's, in English as every log line
    questionText_->setText(sumQuestion(a, b, i18n::language()));
    // Shuffled keys: the place of a digit tells nothing.
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each place from the last down swaps with one at or below it, itself included, which is why
    // the bound is i + 1; every order can come up.
    for (int i = 9; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(r.range(0, i + 1))]);
    for (int place = 0; place < 10; ++place) {
        const int digit = order[static_cast<std::size_t>(place)];
        keyDigits_[static_cast<std::size_t>(place)] = digit;
        // Five keys to a row: place 7 is third in the second row, at x 0 and y -70.
        const float x = -280.0f + 140.0f * static_cast<float>(place % 5);
        const float y = place < 5 ? 70.0f : -70.0f;
        if (core::Object* key = keys_[static_cast<std::size_t>(digit)].get())
            placeRect(*key, {x, y}, {kKeySize, kKeySize});
    }
    core::log("Parental gate: ", question_);
}

bool ParentalGate::lockedOut() { return core::time().realtimeSinceStartup < lockout().lockedUntil; }

void ParentalGate::resetLockout() { lockout() = {}; }

bool ParentalGate::isOpen() const { return object().activeSelf(); }

void ParentalGate::Ask(std::string url)
{
    if (isOpen())
        return;
    if (lockedOut()) {
        core::log("Parental gate: locked after wrong answers, link not opened");
        return;
    }
    pendingUrl_ = std::move(url);
    // A passed gate leaves its three digits here; without this, the next tap would be compared
    // past the end of the answer.
    entered_.clear();
    object().setActive(true);
    object().setAsLastSibling(); // drawn over everything on the canvas
    newQuestion();
    showEntry();
    openedAt_ = core::time().realtimeSinceStartup;
}

void ParentalGate::showEntry()
{
    std::string shown;
    for (std::size_t i = 0; i < 3; ++i)
        shown += i < entered_.size() ? std::string(1, entered_[i]) + " " : std::string("_ ");
    entryText_->setText(shown);
}

void ParentalGate::Digit(int digit)
{
    if (!isOpen() || digit < 0 || digit > 9)
        return;
    const std::string expected = std::to_string(answer_);
    const bool tooSoon = core::time().realtimeSinceStartup - openedAt_ < kReadingSeconds;
    // While the gate is open entered_ is shorter than the answer, so the index is valid. For 345
    // the taps must be 3, 4, 5; 3 then 5 fails at the second tap.
    if (tooSoon || expected[entered_.size()] != static_cast<char>('0' + digit)) {
        fail();
        return;
    }
    entered_ += static_cast<char>('0' + digit);
    showEntry();
    if (entered_.size() < expected.size())
        return;
    lockout() = {};
    // The link is taken out and the gate closed before anything opens, so the gate holds no
    // pending link by then.
    const std::string url = std::move(pendingUrl_);
    pendingUrl_.clear();
    object().setActive(false);
    core::log("Parental gate: passed");
    device::openUrl(url);
}

void ParentalGate::fail()
{
    auto& l = lockout();
    if (++l.wrongInARow >= kTriesBeforeLockout) {
        l.wrongInARow = 0;
        // Successive lockouts last 120, 240, 480, 960 and 1920 seconds; the sixth would be 3840
        // and is cut to 3600. Capping the exponent at 5 keeps the shift from overflowing however
        // many follow.
        const double seconds =
            std::min(kLockoutSeconds * static_cast<double>(1 << std::min(l.lockouts, 5)), kMaxLockoutSeconds);
        ++l.lockouts;
        l.lockedUntil = core::time().realtimeSinceStartup + seconds;
    }
    core::log("Parental gate: wrong answer, link not opened");
    Close();
}

// Also the last step of fail(). Called alone it counts as no try, and dropping the link means
// nothing is left to open.
void ParentalGate::Close()
{
    pendingUrl_.clear();
    entered_.clear();
    object().setActive(false);
}

} // namespace services
