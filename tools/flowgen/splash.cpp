/*
 * Builds the loading screen as four scene roots, with picture, logo and text stacked on one canvas
 * in that order.
 */
#include "tools/flowgen/screens.h"

namespace flowgen {

std::vector<Obj> splashScene()
{
    Obj c = canvas();
    c.add(background("bg_splash"));
    c.add(picture("Title", "logo_truckyard", 0, 70, 1160, 360));
    c.add(label("Loading", "Loading...", 0, -230, 600, 80, 52, kInk));

    Obj splash("Splash");
    splash.with("loading");
    return {adverts(), camera(), c, splash};
}

} // namespace flowgen
