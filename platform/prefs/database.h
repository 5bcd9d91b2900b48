#pragma once
// Opening the preferences file: checks, moving a damaged file aside, the schema. Internal to prefs.
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace prefs::detail {

struct Opened {
    sqlite3* db = nullptr;   // never null: falls back to an in-memory database
    bool persistent = false; // false for the in-memory fallback
};

// Opens `file` checked and ready (WAL, synchronous=NORMAL, schema). A damaged or foreign file is moved
// aside and a fresh one created.
Opened openDatabase(const std::filesystem::path& file);

// Renames `file` (and its -wal, -shm and -journal companions) to "<file>.damaged-<timestamp>", logging
// both paths and the reason. Returns false when the file stays where it was.
bool moveAside(const std::filesystem::path& file, std::string_view reason);

// True for the result codes that mean the file itself is unusable (not a busy lock or a full disk).
bool isDamage(int resultCode);

std::string describe(sqlite3* db, int resultCode);

} // namespace prefs::detail
