#pragma once
// "Did you mean ...": the known name nearest a mistyped one, for load errors.
#include <string>
#include <string_view>
#include <vector>

namespace reflect {

// The known name closest to `word` by edit distance (letter case ignored), when it is close enough to be
// a typo (at most a third of the word's letters, and at least one, differ); "" otherwise.
std::string nearestName(std::string_view word, const std::vector<std::string>& known);
// "; did you mean 'Button'?" or "".
std::string didYouMean(std::string_view word, const std::vector<std::string>& known);

} // namespace reflect
