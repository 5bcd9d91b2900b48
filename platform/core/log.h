#pragma once
// Plain log lines on stderr, without levels. Tests can capture them through a sink.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace core {

void logLine(std::string_view line);

// log("Coins: ", n) writes the pieces in order and ends the line.
template <class... Parts>
void log(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    logLine(out.str());
}

using LogSink = std::function<void(std::string_view)>;
// Replaces where lines go (nullptr restores stderr); returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace core
