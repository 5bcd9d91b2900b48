#pragma once
// Running this program again as a child and reading what it prints.
#include <optional>
#include <string>
#include <vector>

namespace bench {

long long nowMicroseconds(); // steady clock, comparable across processes of this machine

// Starts `program args...`, waits for it; its standard output, or nothing when it failed. `startedAt`
// gets the clock just before the start.
std::optional<std::string> runChild(const std::string& program, const std::vector<std::string>& args,
                                    long long& startedAt);

} // namespace bench
