/*
 * Drives the engine frame by frame against the steady clock until a quit, a stop request or the
 * time limit. While a display exists and is not in the foreground, it only polls system events and
 * sleeps, with sound output paused. The away flag makes the pause and the resume happen once per
 * change.
 */
#include "app/real_time.h"

#include <chrono>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/stop.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/display.h"

namespace app {

void runRealTime(core::Engine& engine, double seconds)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Zero or less means no limit; time spent in the background still counts towards end.
    const auto end = seconds > 0 ? last + std::chrono::duration<double>(seconds) : Clock::time_point::max();
    bool away = false;
    while (!engine.quitRequested() && !core::stopRequested() && Clock::now() < end) {
        const render::Display* display = render::display();
        if (display && !display->inForeground()) {
            if (!away) {
                away = true;
                audio::pauseOutput(true);
                core::log("truckyard: in the background; paused");
            }
            input::readSystemEvents(); // to see the window come back (or a quit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (away) {
            away = false;
            audio::pauseOutput(false);
            last = Clock::now(); // the time away is not game time
            core::log("truckyard: back in the foreground; playing on");
        }
        const auto frameStart = Clock::now();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        engine.frame(dt);
        const int fps = core::time().targetFrameRate > 0 ? core::time().targetFrameRate : 60;
        // Measured from the frame's start, so at 60 fps a frame that took 10 ms sleeps about 6.7
        // ms.
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
    }
}

} // namespace app
