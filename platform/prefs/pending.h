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
    // Takes in the writes an earlier process left in the journal of another file of the same store (the
    // one its values were carried out of, or back from), older than this journal's own; that journal is
    // removed once this one holds them, or once they are committed.
    void absorb(const std::filesystem::path& olderJournal);
    // The waiting writes now belong to the store beside: kept in `journal` from here on, and the old
    // journal removed once the new one holds them.
    void moveTo(std::filesystem::path journal);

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
    void complain(const char* error);
    // Removes a journal file with its write-ahead log and index.
    static void removeJournal(const std::filesystem::path& journal);

    std::vector<std::filesystem::path> absorbed_; // older journals whose writes are kept only in memory

    std::filesystem::path path_;
    sqlite3* journal_ = nullptr;
    std::map<std::string, Row, std::less<>> entries_;
    bool clearedAll_ = false;
    bool complained_ = false; // the journal's failure was logged and it has not worked since
};

} // namespace prefs::detail
