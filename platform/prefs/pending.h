#pragma once
// Writes that cannot be committed yet (another process holds the file's write lock, the disk is full):
// kept in memory, so reads see them, and in a small journal file beside the store, so a killed process
// keeps them too, until they are committed to the store. Internal to prefs.
#include "platform/prefs/database.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace prefs::detail {

class Pending {
public:
    Pending() = default;
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // The journal file to keep writes in (empty: memory only). Loads what an earlier process left there.
    void attach(std::filesystem::path journal);

    bool empty() const { return entries_.empty() && !clearedAll_; }
    std::size_t size() const { return entries_.size() + (clearedAll_ ? 1 : 0); }
    // The newest waiting write of `key` (kind kDeleted for a delete), or null.
    const Row* find(std::string_view key) const;
    // Every key was deleted after the store's own values: a key not in find() is missing.
    bool clearedAll() const { return clearedAll_; }

    // Each returns true when the journal file holds the write (a killed process keeps it).
    bool record(Row row);
    bool recordDeleteAll();
    // Records every row in one journal transaction: a kill keeps all of them or none.
    bool recordAll(const std::vector<Row>& rows);

    // Commits every waiting write to `db` in one transaction and forgets them; returns the result code.
    int commitInto(sqlite3* db);

private:
    bool openJournal();
    void closeJournal();

    std::filesystem::path path_;
    sqlite3* journal_ = nullptr;
    std::map<std::string, Row, std::less<>> entries_;
    bool clearedAll_ = false;
};

} // namespace prefs::detail
