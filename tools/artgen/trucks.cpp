// Assembles each truck from the part kit: one sprite and one outline slot per part, and the whole
// truck as the selection thumbnail.
#include <cstdio>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"

namespace artgen {

namespace {

// Every thumbnail shares one canvas so the selection pages line up.
const Box kThumbFrame{-230, -210, 230, 130};

// The number is padded to two digits, so truck 3 gives "truck03_body". snprintf cuts off anything
// beyond 63 characters; the longest role used here, "wheel_front", makes a name of 19.
std::string stem(int number, const std::string& role)
{
    char out[64];
    std::snprintf(out, sizeof out, "truck%02d_%s", number, role.c_str());
    return out;
}

} // namespace

void addTrucks(ArtKit& kit)
{
    for (const TruckDesign& design : truckSpecs()) {
        const TruckFrame f = truckFrame(design);
        struct Part {
            std::string role;
            Sprite sprite;
            std::string wheel;
        };
        std::vector<Part> parts;
        auto part = [&](const std::string& role,
                        Sprite (*make)(const std::string&, const TruckDesign&, const TruckFrame&)) {
            parts.push_back({role, make(stem(design.number, role), design, f), ""});
        };
        // The order of these calls is the paint order of the thumbnail and the order of
        // entry.parts. Later parts cover earlier ones, so the wheels come last and lie over the
        // body.
        part("exhaust", exhaustPart);
        if (design.decoBehind)
            part("decoration", decorationPart);
        part("cab", cabPart);
        part("body", bodyPart);
        part("bumper", bumperPart);
        part("lights", lightsPart);
        if (!design.decoBehind)
            part("decoration", decorationPart);
        parts.push_back({"wheel_back", wheelPart(stem(design.number, "wheel_back"), design, kBackWheel), "back"});
        parts.push_back({"wheel_front", wheelPart(stem(design.number, "wheel_front"), design, kFrontWheel), "front"});

        TruckEntry entry;
        // Points into the static table, so the loop must take the design by reference; the address
        // of a loop copy would dangle.
        entry.design = &design;
        entry.thumbnail = stem(design.number, "thumb");
        Sprite thumb(entry.thumbnail);
        thumb.setFrame(kThumbFrame);
        // The ground shadow goes in first, beneath the parts, and belongs to the thumbnail alone.
        thumb.add(Path::ellipse(0, 112, 190, 12), glow(palette::ink, 0.25));
        for (auto& p : parts) {
            thumb.add(p.sprite);
            const std::string outline = p.sprite.name() + "_outline";
            entry.parts.push_back({p.role, p.sprite.name(), outline, p.sprite.frame(), p.wheel});
            // The name, frame and silhouette must all be taken before the next line moves the
            // sprite away.
            kit.add(p.sprite.silhouette(outline, palette::slot), "truck_outlines");
            kit.add(std::move(p.sprite), "truck_parts");
        }
        kit.add(std::move(thumb), "truck_thumbnails");
        kit.trucks.push_back(std::move(entry));
    }
}

} // namespace artgen
