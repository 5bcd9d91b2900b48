// Start-up to the first presented frame, headless, measured from outside the process: the parent reads
// the monotonic clock, starts this program again as a child, and the child prints the monotonic clock
// once its first frame is presented. Reports the median of the runs.
//
//   bench_render_startup [runs]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

extern char** environ;

namespace {
// The child's reading minus the parent's start is a valid interval only because both processes
// take it from the same monotonic clock.
long long nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int child()
{
    render::Display display({.headless = true});
    core::Engine engine;
    render::registerTypes();
    render::install(engine);
    render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/render/testdata");
    core::Object& cam = engine.world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<render::Camera>();
    int i = 0;
    for (const char* name : {"halves", "green_dot", "white_square"}) {
        core::Object& o = engine.world().createObject(name);
        // i runs 0, 1, 2, so the three sprites stand at x = -2, 0 and 2.
        o.transform().setPosition({static_cast<float>(i++) * 2 - 2, 0, 0});
        o.addComponent<render::SpriteRenderer>()->sprite = render::sprites().get(name);
    }
    render::renderText("Play"); // the first text opens the font
    engine.frame(1.0f / 60);    // presents
    // The clock is read before the line is formatted, so printing and teardown don't count. With
    // stdout a pipe, the text stays in the buffer until the process exits normally.
    std::printf("%lld\n", nowMicroseconds());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before the run count is parsed: atoi("--child") is 0, which max() raises to 1, so
    // each child would start a child of its own.
    if (argc > 1 && std::string(argv[1]) == "--child")
        return child();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        int out[2];
        if (pipe(out) != 0)
            return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char childFlag[] = "--child";
        char* args[] = {argv[0], childFlag, nullptr};
        pid_t pid = 0;
        const long long start = nowMicroseconds();
        if (posix_spawn(&pid, argv[0], &actions, nullptr, args, environ) != 0)
            return 1;
        // With the parent's write end closed, a child that dies without printing makes read()
        // return 0 instead of blocking for good.
        close(out[1]);
        char buffer[64] = {};
        // Reading one byte less than the zero-filled buffer holds keeps a terminator for atoll.
        const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run %d: the child failed\n", r);
            return 1;
        }
        // A start of 5,000,000 and a child's reading of 5,042,500 give 42.5 ms.
        ms.push_back(static_cast<double>(std::atoll(buffer) - start) / 1000.0);
    }
    // Sorting puts the minimum first, the maximum last and the median at size / 2: index 7 of 15
    // runs, or the upper of the middle two when the count is even. There is at least one run, so
    // the vector is never empty here.
    std::sort(ms.begin(), ms.end());
    std::printf("start-up to first presented frame, headless: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), runs);
    return 0;
}
