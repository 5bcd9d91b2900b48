/*
 * Collects finished sprites into one kit and fills it by running every add function in a fixed
 * order, each adding to the same kit.
 */
#include "tools/artgen/art_kit.h"

#include <stdexcept>

#include "tools/artgen/workshop.h"

namespace artgen {

const Sprite& ArtKit::add(Sprite sprite, const std::string& group)
{
    if (find(sprite.name()))
        throw std::logic_error("artgen: two sprites named " + sprite.name());
    if (sprite.isEmpty())
        throw std::logic_error("artgen: sprite " + sprite.name() + " draws nothing");
    if (!group.empty())
        groups[group].push_back(sprite.name());
    // The name is read for the group list above, before the move empties the sprite. The returned
    // reference points into the vector, so use it before the next add, which may reallocate.
    sprites.push_back(std::move(sprite));
    return sprites.back();
}

const Sprite* ArtKit::find(const std::string& name) const
{
    for (const auto& s : sprites)
        if (s.name() == name)
            return &s;
    return nullptr;
}

ArtKit buildArtKit()
{
    ArtKit kit;
    addTrucks(kit);
    addButtons(kit);
    addScreens(kit);
    addGarage(kit);
    addTracks(kit);
    addVehicles(kit);
    addProps(kit);
    addServices(kit);
    addWorkshopPeople(kit);
    addWorkshopScreens(kit);
    addWorkshopProps(kit);
    addWorkshopAssembly(kit);
    addDressup(kit);
    addCleaning(kit);
    addHouseAds(kit);
    return kit;
}

} // namespace artgen
