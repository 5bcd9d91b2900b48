/*
 * Finds the known name nearest a mistyped word and phrases it as a hint to append to an error.
 * didYouMean calls nearestName, which measures every known name with editDistance and keeps the
 * closest within a limit.
 */
#include "platform/reflect/suggest.h"

#include <algorithm>
#include <cctype>

namespace reflect {
namespace {
// std::tolower is undefined for negative values, which a plain char can hold.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Levenshtein distance with a swap of two neighbours counted as one edit ("Buton", "Hti").
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // d[i][j] is the distance between the first i letters of a and the first j of b.
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}
} // namespace

std::string nearestName(std::string_view word, const std::vector<std::string>& known)
{
    // "Buton" has 5 letters, so 5 / 3 = 1 edit is allowed, enough for "Button".
    const std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
    std::string best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& name : known) {
        const std::size_t d = editDistance(word, name);
        // On a tie the earlier name stays.
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& known)
{
    const std::string near = nearestName(word, known);
    return near.empty() ? std::string() : "; did you mean '" + near + "'?";
}

} // namespace reflect
