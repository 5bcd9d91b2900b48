/*
 * Picks the level's track, coin layout and background by the stored truck number, once, in awake.
 */
#include "game/driving/controller.h"

#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void Controller::describe(reflect::Type<Controller>& t)
{
    t.field("Tracks", &Controller::Tracks)
        .field("CoinsSpawner", &Controller::CoinsSpawner)
        .field("bgs", &Controller::bgs)
        .field("bg", &Controller::bg);
}

void Controller::awake()
{
    int t = prefs::store().getInt("TruckNumber");
    if (t < 1 || t > 20)
        t = 1; // no truck chosen yet: the first truck's set-up, as the level controller does
    // Hides the whole list before showing one element, so whatever the scene left active goes
    // away. Truck 7 shows list[7]; a list too short for the number ends up with nothing shown.
    auto showOnly = [t](std::vector<core::Ref<core::Object>>& list) {
        for (auto& o : list)
            if (o)
                o->setActive(false);
        if (static_cast<std::size_t>(t) < list.size() && list[t])
            list[t]->setActive(true);
    };
    showOnly(Tracks);
    showOnly(CoinsSpawner);
    if (bg && static_cast<std::size_t>(t) < bgs.size())
        bg->sprite = bgs[t];
}

} // namespace game
