/*
 * Sends each finished line to the installed sink, or to stderr when the sink is empty.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace core {
namespace {
LogSink& sink()
{
    static LogSink current;
    return current;
}
} // namespace

void logLine(std::string_view line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    // The explicit length is needed because a string_view may lack a terminating zero.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink next)
{
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

} // namespace core
