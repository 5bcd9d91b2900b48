/*
 * Estimates from SVG text alone, without building a document, how costly its shapes are to
 * rasterise, then turns that cost into a row limit. measureSvgWork walks the tags in one pass,
 * keeping a stack of inherited stroke state, and asks attribute for values and pathEdges or
 * countNumbers for the size of each shape. The squared edge counts add up in SvgWork::crowding,
 * which svgRowsWithinBudget divides into the budget. That budget is the one piece of shared state;
 * the rest works on views into the caller's text, which must outlive the call.
 */
#include "platform/render/svg_work.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace render {
namespace {
// Atomic, so a budget set on one thread can be read on another without a data race.
std::atomic<double> g_budget{kSvgWorkBudget};

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

// Counts the numbers of SVG number lists and path data: "10-5.5.5e2" is three.
class NumberCounter {
public:
    // False when `c` is not part of a number (a separator or a command letter).
    bool feed(char c)
    {
        if (c >= '0' && c <= '9') {
            if (!inNumber_)
                start();
            digits_ = true;
            return true;
        }
        // A second dot, or a dot after an exponent, cannot belong to the same number, so it starts
        // a new one: "5.5.5" is 5.5 and .5.
        if (c == '.') {
            if (!inNumber_ || dot_ || exponent_)
                start();
            dot_ = true;
            return true;
        }
        // Without digits before it, an 'e' is no exponent and falls through to end the number.
        if ((c == 'e' || c == 'E') && inNumber_ && digits_ && !exponent_) {
            exponent_ = afterExponent_ = true;
            return true;
        }
        if ((c == '-' || c == '+') && afterExponent_) {
            afterExponent_ = false;
            return true;
        }
        // The sign is not counted here but by the digit or dot after it, so a lone sign adds
        // nothing.
        inNumber_ = afterExponent_ = false;
        return c == '-' || c == '+'; // a sign begins the next number
    }
    std::size_t count() const { return count_; }
    void reset() { *this = {}; }

private:
    void start()
    {
        ++count_;
        inNumber_ = true;
        dot_ = exponent_ = afterExponent_ = digits_ = false;
    }
    std::size_t count_ = 0;
    bool inNumber_ = false, dot_ = false, exponent_ = false, afterExponent_ = false, digits_ = false;
};

std::size_t countNumbers(std::string_view text)
{
    NumberCounter n;
    for (char c : text)
        n.feed(c);
    return n.count();
}

// The value of attribute `name` in a tag's text, or of the property of that name in its style.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name)
{
    // A hit counts only as a whole name: whitespace before it, then '=' and a quote. Searching "d"
    // therefore passes over the one in "id=" and tries the next.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !space(tag[at - 1]))
            continue;
        std::size_t p = at + name.size();
        while (p < tag.size() && space(tag[p]))
            ++p;
        if (p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && space(tag[p]))
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\''))
            continue;
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    // Ends the recursion: the lookup of the style attribute itself must not look inside a style.
    if (name == "style")
        return std::nullopt;
    const auto style = attribute(tag, "style");
    if (!style)
        return std::nullopt;
    for (std::size_t at = style->find(name); at != std::string_view::npos; at = style->find(name, at + 1)) {
        if (at > 0 && (*style)[at - 1] != ';' && !space((*style)[at - 1]))
            continue; // part of another name (fill-opacity's "opacity")
        std::size_t p = at + name.size();
        while (p < style->size() && space((*style)[p]))
            ++p;
        // Requiring the colon rejects longer names that start alike: "stroke" does not match
        // "stroke-width:3".
        if (p >= style->size() || (*style)[p] != ':')
            continue;
        std::size_t end = style->find(';', p);
        std::string_view value = style->substr(p + 1, end == std::string_view::npos ? end : end - p - 1);
        while (!value.empty() && space(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && space(value.back()))
            value.remove_suffix(1);
        return value;
    }
    return std::nullopt;
}

// Edges of path data that may cross one row: a line one, a curve the three of its monotone pieces (an
// arc, up to four curves, six), and each subpath's closing edge.
double pathEdges(std::string_view d, std::size_t& points)
{
    double edges = 0;
    char command = 0;
    NumberCounter numbers;
    auto flush = [&] {
        const std::size_t n = numbers.count();
        points += n / 2;
        int arguments = 2, perGroup = 1;
        switch (command) {
        case 'H':
        case 'V': arguments = 1; break;
        case 'C': arguments = 6, perGroup = 3; break;
        case 'S': arguments = 4, perGroup = 3; break;
        case 'Q': arguments = 4, perGroup = 2; break;
        case 'T': perGroup = 2; break;
        case 'A': arguments = 7, perGroup = 6; break;
        case 'Z': edges += 1; break; // (a move's first pair stands for the closing edge of its subpath)
        default: break;
        }
        // Rounded up, so an incomplete last group costs as much as a whole one: 7 numbers after C
        // make two groups, 6 edges. Before the first command n is 0 and nothing is added.
        edges += static_cast<double>((n + arguments - 1) / arguments) * perGroup;
        numbers.reset();
    };
    for (char c : d) {
        if (numbers.feed(c))
            continue;
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (std::string_view("MLHVCSQTAZ").find(upper) != std::string_view::npos) {
            flush();
            command = upper;
        }
    }
    // The last command has no letter after it to trigger this.
    flush();
    return edges;
}

} // namespace

SvgWork measureSvgWork(std::string_view svg)
{
    SvgWork work;
    std::vector<bool> stroked; // of the open elements: their children inherit it
    std::size_t i = 0;
    const std::size_t n = svg.size();
    while ((i = svg.find('<', i)) != std::string_view::npos && i + 1 < n) {
        // Markup inside comments and CDATA is skipped, so tags written there are not counted; an
        // unterminated one ends the scan with the totals so far.
        if (svg.substr(i, 4) == "<!--") {
            i = svg.find("-->", i + 4);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        if (svg.substr(i, 9) == "<![CDATA[") {
            i = svg.find("]]>", i + 9);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        // Pops without comparing names; the check for empty keeps surplus closing tags harmless to
        // the stack.
        if (svg[i + 1] == '/') {
            if (!stroked.empty())
                stroked.pop_back();
            ++i;
            continue;
        }
        std::size_t nameEnd = i + 1;
        while (nameEnd < n && nameChar(svg[nameEnd]))
            ++nameEnd;
        if (nameEnd == i + 1) { // <? or <! or a stray '<'
            ++i;
            continue;
        }
        std::size_t end = nameEnd;
        // Quotes are tracked because a '>' inside an attribute value does not end the tag.
        for (char quote = 0; end < n; ++end) {
            const char c = svg[end];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
        }
        if (end >= n)
            break;
        const std::string_view name = svg.substr(i + 1, nameEnd - i - 1);
        const std::string_view tag = svg.substr(nameEnd, end - nameEnd);
        ++work.elements;

        // Starts from the parent's state; the element's own value, "none" included, overrides it.
        bool stroke = !stroked.empty() && stroked.back();
        if (const auto value = attribute(tag, "stroke"))
            stroke = *value != "none" && !value->empty();
        const auto fill = attribute(tag, "fill");
        // Two sides double the edges, and doubling before squaring gives the factor 4. A filled
        // and stroked shape weighs 5, one with neither weighs 0.
        const double weight = (fill && *fill == "none" ? 0 : 1) + (stroke ? 4 : 0); // a stroke's two sides

        double edges = 0;
        if (name == "path") {
            if (const auto d = attribute(tag, "d"))
                edges = pathEdges(*d, work.points);
        } else if (name == "polyline" || name == "polygon") {
            if (const auto list = attribute(tag, "points")) {
                const std::size_t pairs = countNumbers(*list) / 2;
                work.points += pairs;
                // The extra edge closes the outline: three pairs give 4 edges.
                edges = static_cast<double>(pairs) + 1;
            }
        } else if (name == "line") {
            edges = 1;
            work.points += 2;
        } else if (name == "rect") {
            // Four sides, and with rounded corners four curves of three edges each on top: 4 + 12
            // = 16.
            edges = attribute(tag, "rx") || attribute(tag, "ry") ? 16 : 4;
            work.points += 4;
        } else if (name == "circle" || name == "ellipse") {
            edges = 12;
            work.points += 4;
        }
        // Squared per shape and then summed, as shapes are drawn one at a time: a plain filled
        // rect adds 16, a stroked one 80.
        work.crowding += weight * edges * edges;

        // A self-closing tag has no closing tag to pop its entry, so it must not push one.
        if (svg[end - 1] != '/')
            stroked.push_back(stroke);
        i = end + 1;
    }
    return work;
}

void setSvgWorkBudget(double budget) { g_budget = budget > 0 ? budget : kSvgWorkBudget; }

int svgRowsWithinBudget(const SvgWork& work)
{
    // Written as a negation so that a NaN also takes this exit, and the division below never sees
    // zero.
    if (!(work.crowding > 0))
        return INT32_MAX;
    // With the default budget, a crowding of 1e7 gives 2000 - 320 = 1680 rows. The result is
    // clamped to between -1 and INT32_MAX before the cast, because converting an out-of-range
    // double to int is undefined.
    const double rows = std::floor(g_budget.load() / work.crowding) - kSortingRows;
    return rows >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(std::max(rows, -1.0));
}

} // namespace render
