/*
 * Holds the table of sounds and turns an entry into finished samples. An entry pairs a clip name
 * with a render function, a kind and a peak level; build() calls the function, then masters the
 * result the way the kind asks. The same kind later tells encodeEffect whether to resample and
 * encode the samples as a loop, so a wrong one spoils both stages. Changing an entry or what it
 * renders makes the shipped audio files out of date, which the tests check by decoding them.
 */
#include "tools/soundgen/recipes.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/master.h"
#include "tools/soundgen/music.h"

namespace soundgen {

// The table is built on the first call and lives until the program ends, so callers may keep
// pointers to its entries, as the tests do. A name must stay unique, because it is the file stem
// and also gives the stream number. Peak levels are in dB below full scale and the tests allow
// none above kPeakDb: -5.0 is a gain of about 0.562, a 16-bit peak near 18426.
const std::vector<Recipe>& recipes()
{
    // The engine idle and the music play for a long time: a little quieter than the one-shots.
    static const std::vector<Recipe> all = {
        {"click", Kind::OneShot, "a button or lock is pressed", fx::click, kPeakDb},
        {"whoosh", Kind::OneShot, "a panel slides in or out", fx::whoosh, kPeakDb},
        {"coin", Kind::OneShot, "a coin is collected", fx::coin, kPeakDb},
        {"unlock", Kind::OneShot, "a truck, track or item is bought or unlocked", fx::unlock, kPeakDb},
        {"not_enough_coins", Kind::OneShot, "a purchase without enough coins: a gentle \"nope\"", fx::notEnoughCoins,
         kPeakDb},
        {"countdown_beep", Kind::OneShot, "each count of the start countdown", fx::countdownBeep, kPeakDb},
        {"countdown_go", Kind::OneShot, "the countdown's \"go\"", fx::countdownGo, kPeakDb},
        {"reward", Kind::OneShot, "a reward or a finished activity", fx::reward, kPeakDb},
        {"pick_up", Kind::OneShot, "a truck part is picked up from the list", fx::pickUp, kPeakDb},
        {"part_fitted", Kind::OneShot, "a part snaps onto its outline: a pleasant ding chord", fx::partFitted, kPeakDb},
        {"truck_start", Kind::OneShot, "the engine cranks and starts (then engine_loop takes over)", fx::truckStart,
         kPeakDb},
        {"engine_loop", Kind::Loop, "the engine idling, looped", fx::engineLoop, -5.0},
        {"spray", Kind::Loop, "the water tool spraying, looped while held", fx::spray, -5.0},
        {"soap", Kind::Loop, "the soap tool squishing, looped while held", fx::soap, kPeakDb},
        {"sponge", Kind::Loop, "the sponge rubbing, looped while held", fx::sponge, -4.0},
        {"bubble_pop", Kind::OneShot, "a soap bubble pops", fx::bubblePop, kPeakDb},
        {"pump", Kind::OneShot, "one tap of the petrol machine: 1.5 s of pumping", fx::pump, kPeakDb},
        {"fuel_full", Kind::OneShot, "the tank is full", fx::fuelFull, kPeakDb},
        {"crush", Kind::OneShot, "the truck crushes an enemy car: crunchy but soft", fx::crush, kPeakDb},
        {"box_break", Kind::OneShot, "a wooden box breaks", fx::boxBreak, kPeakDb},
        {"jump", Kind::OneShot, "the truck jumps: boing", fx::jump, kPeakDb},
        {"finish", Kind::OneShot, "the finish flag is reached: a short fanfare", fx::finish, kPeakDb},
        {"fireworks", Kind::OneShot, "fireworks at the finish", fx::fireworks, kPeakDb},
        {"balloon_pop", Kind::OneShot, "a finish balloon pops", fx::balloonPop, kPeakDb},
        {"fire_loop", Kind::Loop, "the kit's fire (a stove, a torch), looped while it burns", fx::fireLoop, -5.0},
        {"reveal", Kind::OneShot, "something hidden is revealed: a rising shimmer", fx::reveal, kPeakDb},
        {"drop", Kind::OneShot, "a piece is dropped in its place: a soft plop", fx::drop, kPeakDb},
        {"star", Kind::OneShot, "a star is earned: a twinkle", fx::star, kPeakDb},
        {"burst", Kind::OneShot, "a burst of bubbles or confetti", fx::burst, kPeakDb},
        {"hop", Kind::OneShot, "a kit character hops", fx::hop, kPeakDb},
        {"slide", Kind::OneShot, "something slides along: a swoop", fx::slide, kPeakDb},
        {"type_tick", Kind::OneShot, "a word typed into a speech bubble: a soft tick", fx::typeTick, -6.0},
        {"snip", Kind::OneShot, "scissors cut along the dotted line", fx::snip, kPeakDb},
        {"air_pump", Kind::OneShot, "one stroke of the foot pump: a puff of air", fx::airPump, kPeakDb},
        {"door_roll", Kind::OneShot, "the workshop's roller door rolls up", fx::doorRoll, kPeakDb},
        {"ratchet", Kind::OneShot, "a wrench tightens a wheel nut: 2 s of ratchet clicks", fx::ratchet, kPeakDb},
        {"sizzle", Kind::OneShot, "a pan fries on the stove: 3 s of sizzling", fx::sizzle, -3.0},
        {"mixer", Kind::OneShot, "the blender runs: 3 s of motor hum", fx::mixer, -4.0},
        {"horn_toot", Kind::OneShot, "the horn picked for the dress-up truck: toot toot", fx::hornToot, kPeakDb},
        {"wipe", Kind::OneShot, "a cloth wiping there and back", fx::wipe, kPeakDb},
        {"lid_clank", Kind::OneShot, "a dustbin lid clanks open", fx::lidClank, kPeakDb},
        {"menu_music", Kind::Loop, "music of the menu and selection screens, looped", music::menu, -4.0},
        {"garage_music", Kind::Loop, "music of the garage, looped", music::garage, -4.0},
        {"level_music", Kind::Loop, "music of the driving levels, looped", music::level, -4.0},
    };
    return all;
}

// Nothing is cached: a second call renders again, and the tests expect the same bytes from it, so
// a render function must not depend on the clock, on unseeded randomness or on what ran before it.
Buffer build(const Recipe& recipe)
{
    Buffer sound = recipe.render();
    // The two masters are not interchangeable: masterOneShot brings both ends to zero, which would
    // put a dip at a loop's seam, while masterLoop takes out the offset and keeps the seam joined.
    if (recipe.kind == Kind::Loop)
        masterLoop(sound, recipe.peakDb);
    else
        masterOneShot(sound, recipe.peakDb);
    // Still float samples at kSampleRate; encodeEffect does its own resampling to 24 kHz.
    return sound;
}

} // namespace soundgen
