#pragma once
// Opening the preferences file: checks, moving a damaged file aside, carrying values out of a file that
// can be read but not written, the schema. Internal to prefs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs::detail {

// The kind column says which setter wrote a value; SQLite's own column types cannot tell an int from a
// float that happens to be whole, and a NaN float is stored as NULL. kDeleted marks a pending delete.
enum Kind : int { kDeleted = 0, kInt = 1, kFloat = 2, kString = 3 };

// One stored value as SQLite holds it, so that values move between files without conversion.
struct Value {
    int type = 5; // SQLITE_NULL
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes; // text or blob

    static Value fromColumn(sqlite3_stmt* stmt, int column);
    void bind(sqlite3_stmt* stmt, int index) const;
};

struct Row {
    std::string key;
    int kind = 0;
    Value value;
};

struct Opened {
    sqlite3* db = nullptr;           // never null: falls back to an in-memory database
    bool persistent = false;         // false for the in-memory fallback
    std::filesystem::path writtenTo; // the file values are written to (empty in memory)
    bool newer = false;              // its layout is a newer version's: it may refuse some values
};

// Opens `file` checked and ready (WAL, synchronous=NORMAL, schema). A damaged or foreign file is moved
// aside and a fresh one created; a file of ours that can be read but not written is left as it is and
// its values are carried into a writable store (carryPath); an unreadable file is left alone.
Opened openDatabase(const std::filesystem::path& file);

// Where the values of an unwritable `file` are carried: beside it, or under the default location.
std::vector<std::filesystem::path> carryPaths(const std::filesystem::path& file);

// The store in use (`from`: `file`, or a store its values were carried into) began to refuse writes (its
// layout rejects a value, it turned read-only): `rows`, every value it held, go into the first writable
// place of carryPaths(file) other than `from`, logged with `reason`. `from` is left as it is. Nothing
// when no place takes them.
std::optional<Opened> carryOut(const std::filesystem::path& file, const std::filesystem::path& from,
                               const std::vector<Row>& rows, std::string_view reason);

// Renames `file` (and its -wal, -shm and -journal companions) to "<file>.<label>-<timestamp>", logging
// both paths and the reason. Returns false when the file stays where it was.
bool moveAside(const std::filesystem::path& file, std::string_view reason, std::string_view label = "damaged");

// True for the result codes that mean the file itself is unusable (not a busy lock or a full disk).
bool isDamage(int resultCode);

std::string describe(sqlite3* db, int resultCode);

// Every row of the prefs table; false when it cannot be read.
bool readRows(sqlite3* db, std::vector<Row>& rows);
// Writes every row in one transaction, after deleting every other key when `replaceAll`; returns the
// result code (SQLITE_OK when committed).
int writeRows(sqlite3* db, const std::vector<Row>& rows, bool replaceAll = false);

} // namespace prefs::detail
