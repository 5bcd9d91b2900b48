#pragma once
// One app of a cross-promotion feed, as read from one feed element. Every value is the child element's
// text with entities decoded and surrounding white space trimmed ("a?x=1&amp;y=2" reads "a?x=1&y=2").
#include <string>

namespace services {

// An entry of the more-games feed.
struct MoreGameInfo1 {
    std::string name;
    std::string img;  // picture URL
    std::string link; // store URL
};

// An entry of a big advert feed.
struct MoreGameInfo {
    std::string name;
    std::string potImg;  // portrait picture URL
    std::string landImg; // landscape picture URL
    std::string link;    // store URL
    std::string isAdShow;
};

} // namespace services
