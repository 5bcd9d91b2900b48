// Expectations of the playtest runner on what the kit changes: images, alpha, scale, fill, whether an
// object takes touches, URLs opened for the player, vibration.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/playtest/runner.h"

namespace playtest {
namespace {
// Compares what the media hooks report about an object, the opened URLs or the motor with the
// values a script line gives. executeCheck picks the branch by the command's verb, fetches the
// hook through need, and calls fail, which never returns, on a mismatch. Numbers are compared
// within a tolerance, and text turns the found ones into the words of the failure. Scale is the
// exception to the hooks: it comes straight from the object's transform.
std::string text(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

bool Runner::executeCheck(const Command& c)
{
    const auto& a = c.args;
    const std::string& v = c.verb;
    // Optional arguments sit at the end of the line, so a short line takes the fallback: "expect
    // alpha PATH 0.25 0.1" allows 0.1 either way, and without the last number 0.01.
    auto number = [&](std::size_t i, double fallback) { return a.size() > i ? std::stod(a[i]) : fallback; };
    auto near = [](float actual, double expected, double tolerance) {
        return std::fabs(static_cast<double>(actual) - expected) <= tolerance;
    };
    // Shared by the true/false checks. The hook's return value says whether the object has such a
    // part at all, which is a different failure from a wrong state in `is`.
    auto flag = [&](const char* what, const auto& hook) {
        bool is = false;
        if (!need(c, hook)(object(c, a[0], false), is))
            fail(c, "'" + a[0] + "' to have something " + what, "it has none");
        // Any word other than "true" counts as false.
        const bool want = a[1] == "true";
        if (is != want)
            fail(c, a[0] + (want ? " " : " not ") + what, is ? "it is" : "it is not");
    };

    if (v == "expect image") {
        std::string sprite;
        if (!need(c, media_.readImageSprite)(object(c, a[0], false), sprite))
            fail(c, "'" + a[0] + "' to have a UI image", "it has none");
        if (sprite != a[1])
            fail(c, "image sprite " + a[1], sprite.empty() ? "no sprite" : sprite);
    } else if (v == "expect alpha") {
        float alpha = 0;
        if (!need(c, media_.readAlpha)(object(c, a[0], false), alpha))
            fail(c, "'" + a[0] + "' to have a visibility group, image, text or sprite", "it has none");
        if (!near(alpha, number(1, 0), number(2, 0.01)))
            fail(c, "alpha " + a[1], text(alpha));
    } else if (v == "expect scale") {
        // Local scale, x and y only. Two expected values push the tolerance to the fourth
        // argument.
        core::Vec3 s = object(c, a[0], false).transform().localScale();
        const double tolerance = number(3, 0.01);
        if (!near(s.x, number(1, 0), tolerance) || !near(s.y, number(2, 0), tolerance))
            fail(c, "scale (" + a[1] + ", " + a[2] + ")", "(" + text(s.x) + ", " + text(s.y) + ")");
    } else if (v == "expect fill") {
        float amount = 0;
        if (!need(c, media_.readFill)(object(c, a[0], false), amount))
            fail(c, "'" + a[0] + "' to have a UI image", "it has none");
        if (!near(amount, number(1, 0), number(2, 0.01)))
            fail(c, "fill amount " + a[1], text(amount));
    } else if (v == "expect interactable") {
        flag("interactable (a button, toggle, slider or scrollbar)", media_.readInteractable);
    } else if (v == "expect touchable") {
        flag("touch-enabled", media_.readTouchable);
    } else if (v == "expect opened") {
        const std::vector<std::string> urls = need(c, media_.openedUrls)();
        std::string seen;
        for (const auto& u : urls)
            seen += (seen.empty() ? "" : ", ") + u;
        // "none" is a reserved word; anything else must equal one of the opened URLs exactly,
        // whatever its place in the list.
        if (a[0] == "none") {
            if (!urls.empty())
                fail(c, "no URL opened", "opened: " + seen);
        } else if (std::find(urls.begin(), urls.end(), a[0]) == urls.end()) {
            fail(c, "the URL " + a[0] + " opened", urls.empty() ? "no URL was opened" : "opened: " + seen);
        }
    } else if (v == "expect vibrating") {
        const bool want = a[0] == "true", is = need(c, media_.vibrating)();
        if (is != want)
            fail(c, want ? "the motor on" : "the motor off", is ? "it is on" : "it is off");
    } else {
        // Tells the caller that the verb belongs elsewhere; a failed check never gets here.
        return false;
    }
    return true;
}

} // namespace playtest
