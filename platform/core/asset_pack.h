#pragma once
// Asset files that may sit in a pack: an installed game ships each flat asset folder (scenes/, sprites/,
// templates/) as one compressed file beside it (scenes.pack), since hundreds of small text files take
// far more room on disk than their content. A reader asks for FOLDER/NAME; a real file is read as it
// is (the source tree, tests, a player's own change), else the entry NAME of FOLDER.pack. A pack that
// is short, foreign or damaged reads as "no such file" and is logged once.
//
//   std::string text;
//   if (core::readAssetFile(root + "/scenes/Level1.json", text)) ...
//   core::writeAssetPack("build/scenes.pack", {{"Level1.json", text}, ...}); // tools/assetpack
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace core {

// Safe from any thread.
bool readAssetFile(const std::string& path, std::string& out);
bool assetFileExists(const std::string& path);
// The file names in `folder` and in its pack, sorted, each once.
std::vector<std::string> listAssetFolder(const std::string& folder);

// Entries are (file name, content); names are plain file names (no '/'). Neighbouring entries are
// compressed together in blocks of up to `blockBytes` (0: each on its own): larger blocks pack smaller,
// and reading one entry unpacks its whole block. False when it cannot be written.
bool writeAssetPack(const std::string& packPath, const std::vector<std::pair<std::string, std::string>>& entries,
                    std::size_t blockBytes = 0);
// Forget the packs read so far (tests that rewrite one).
void forgetAssetPacks();

} // namespace core
