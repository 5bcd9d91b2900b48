/*
 * Rewrites JSON floats to their shortest form and prints a scene one object to a line.
 * shortenFloats walks the document in place and must run before sceneText, which dumps numbers as
 * it finds them.
 */
#include "tools/garagegen/numbers.h"

#include <cstdio>
#include <cstdlib>

namespace garagegen {

namespace {
double shortest(double value)
{
    // Works on the float, not the double, since that is what has to survive. For 0.165f the tries
    // give "0.2", "0.17", then "0.165", which reads back equal and ends the loop.
    const auto target = static_cast<float>(value);
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) { // 9 significant digits always read back as the float
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(target));
        const double read = std::strtod(text, nullptr);
        if (static_cast<float>(read) == target)
            return read;
    }
    // Reached by NaN, which equals nothing, itself included.
    return value;
}

void writeObject(const Json& node, int depth, std::string& out)
{
    const std::string indent(static_cast<std::size_t>(depth), ' ');
    out += indent + "{";
    bool first = true;
    if (node.contains("name")) { // first, so a line is found by the object's name
        out += "\"name\":" + node["name"].dump();
        first = false;
    }
    for (const auto& [key, value] : node.items()) {
        if (key == "children" || key == "name")
            continue;
        out += (first ? "" : ",") + Json(key).dump() + ":" + value.dump();
        first = false;
    }
    // Children come last, so an object's own keys stay together on its line; each level down adds
    // one space of indent. The comma goes after every child but the last, as JSON allows no
    // trailing one.
    if (node.contains("children") && node["children"].is_array() && !node["children"].empty()) {
        out += std::string(first ? "" : ",") + "\"children\":[\n";
        const Json& children = node["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            writeObject(children[i], depth + 1, out);
            out += i + 1 < children.size() ? ",\n" : "\n";
        }
        out += indent + "]";
    }
    out += "}";
}
} // namespace

void shortenFloats(Json& json)
{
    if (json.is_number_float())
        json = shortest(json.get<double>());
    else if (json.is_structured())
        for (Json& child : json)
            shortenFloats(child);
}

std::string sceneText(const Json& doc)
{
    std::string out = "{\"objects\":[\n";
    const Json& roots = doc.at("objects");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        writeObject(roots[i], 1, out);
        out += i + 1 < roots.size() ? ",\n" : "\n";
    }
    return out + "]}\n";
}

} // namespace garagegen
