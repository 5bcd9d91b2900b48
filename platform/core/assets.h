#pragma once
// Where the shipped assets are: the folder holding scenes/, templates/, sprites/, audio/ and
// settings.json. The source tree's assets/ by default, or $TRUCKYARD_ASSETS when set (tests and tools
// point it at their own folders).
#include <string>

namespace core {

const std::string& assetRoot();
void setAssetRoot(std::string path);

} // namespace core
