#pragma once
// The preferences store: a persistent map from string keys to 32-bit ints, floats or strings, kept in
// one SQLite file. Every set is committed at once, so a killed process loses nothing that was set.
// A set that cannot be committed now (another process holds the file's write lock, the disk is full) is
// kept: reads see it at once, a journal file beside the store ("<file>.pending") keeps it across a kill,
// and it is committed when flushPending() (called every frame) or a later write finds the file free. No
// call waits more than a few milliseconds for a lock.
//
//   prefs::open(args.prefsPath);                    // at start-up; otherwise the default file opens
//   prefs::store().setInt("TotalCoins", coins + 1);
//   int coins = prefs::store().getInt("TotalCoins"); // 0 when missing
//
// Writes that belong together (a reset of several keys, a grade finished and the next one unlocked) go in
// one Batch, committed whole or not at all: a kill mid-way leaves all of them or none, in the file and in
// the journal alike.
//
//   prefs::Batch reset;
//   for (const std::string& key : kitKeys) reset.deleteKey(key);
//   prefs::store().commit(reset);
//
// Each key holds one value of one type; setting it again with another type replaces it. A getter returns
// the stored value only when the key was stored with that getter's type: getInt of a key set with
// setFloat returns the fallback (no silent conversion), while hasKey reports any type.
//
// A file that opens but fails SQLite's check, is not a preferences database, or has a layout this version
// does not know is renamed to "<file>.damaged-<timestamp>" (kept, never deleted), the move is logged with
// both paths, and a fresh store starts with the values that could still be read. A store of ours that can
// be read but not written (a read-only file, a newer writer's header or layout) is left untouched: its
// values are carried into "<stem>.writable<ext>" beside it (or under the default location) and the game
// goes on there; once the file takes writes again they are carried back. A file we may not read is left
// alone. When nothing works the store lives in memory for the session (persistent() is false).
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prefs {

// Sets and deletes kept in order until Store::commit() lands them in one transaction; a later change of
// the same key wins, as it would one at a time.
class Batch {
public:
    Batch& setInt(std::string_view key, int value);
    Batch& setFloat(std::string_view key, float value);
    Batch& setString(std::string_view key, std::string_view value);
    Batch& deleteKey(std::string_view key);

    bool empty() const { return changes.empty(); }
    std::size_t size() const { return changes.size(); }

    enum class Op { Int, Float, String, Delete };
    struct Change {
        std::string key;
        Op op = Op::Delete;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };
    const std::vector<Change>& list() const { return changes; }

private:
    std::vector<Change> changes;
};

class Store {
public:
    // Opens or creates the file (and its directories), moving a damaged one aside.
    explicit Store(std::filesystem::path file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    // Each returns true once the value is committed to the file or kept in its journal; false when it is
    // only in memory (still read back, still retried) or refused; a failure is logged.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Lands every change of `batch` or none; true once all are committed to the file or kept together in
    // its journal (then they reach the file together too), false as for a single set. An empty batch is
    // true and writes nothing.
    bool commit(const Batch& batch);

    // Commits the writes that had to wait, when the file is free again; cheap and rate-limited, so it can
    // run every frame. True when nothing waits any more.
    bool flushPending();
    std::size_t pendingWrites() const;

    const std::filesystem::path& path() const;
    // The file values are written to: path(), or the writable store its values were carried into.
    const std::filesystem::path& writtenTo() const;
    // False when the file could not be used and values last only as long as the process.
    bool persistent() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

// $XDG_DATA_HOME/truckyard/prefs.sqlite, or ~/.local/share/truckyard/prefs.sqlite.
std::filesystem::path defaultPath();

// Makes the store on `file` the process-wide one; references to the previous store become invalid.
Store& open(const std::filesystem::path& file);
// The process-wide store; opens defaultPath() on first use.
Store& store();
// flushPending() of the process-wide store, when one is open (the frame loop calls it).
void flushPending();

} // namespace prefs
