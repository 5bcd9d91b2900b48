/*
 * Scans the kernel's status text for two figures; one that is not found stays zero.
 */
#include "tests/soak/memory.h"

#include <cstdio>
#include <fstream>

namespace soak {

Memory memory()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:")
            status >> m.rssKb;
        else if (key == "VmHWM:")
            status >> m.peakKb;
        // Drops the rest of the line, so the next word read is a key.
        status.ignore(1 << 16, '\n');
    }
    return m;
}

std::string megabytes(long kb)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kb) / 1024.0);
    return text;
}

} // namespace soak
