#pragma once
// The process's memory as the kernel counts it (/proc/self/status), in kilobytes.
#include <string>

namespace soak {

struct Memory {
    long rssKb = 0;  // VmRSS: resident now
    long peakKb = 0; // VmHWM: the most ever resident
};

Memory memory();
std::string megabytes(long kb);

} // namespace soak
