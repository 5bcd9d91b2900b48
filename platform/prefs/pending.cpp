/*
 * Holds preference writes that the store has not taken yet, both in a sorted map that answers
 * reads and in a small SQLite file that outlives the process. Recording goes to the file first and
 * then to the map, whether or not the file took it; the returned bool tells the two outcomes
 * apart. A delete of every key is a flag beside the map, stored as user_version in the file, and
 * it ranks before the rows. commitInto() replays flag and rows into the store in one transaction,
 * and only after the commit are the map and the journal files dropped.
 */
#include "platform/prefs/pending.h"

#include "platform/core/log.h"

#include <sqlite3.h>

#include <system_error>

namespace prefs::detail {
namespace fs = std::filesystem;

namespace {
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs `sql` with one row's key, kind and value bound.
int runWithRow(sqlite3* db, const char* sql, const Row& row)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // SQLITE_STATIC makes SQLite read the key in place without a copy; `row` outlives the
    // statement, which is finalized before the return.
    sqlite3_bind_text64(stmt, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // The upserts have three parameters, the delete by key only ?1, so kind and value are bound
    // only where the statement has room for them.
    if (sqlite3_bind_parameter_count(stmt) >= 3) {
        sqlite3_bind_int(stmt, 2, row.kind);
        row.value.bind(stmt, 3);
    }
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One row per key, the newest write replacing the last. A delete is also a row here, with kind
// kDeleted, because the store must still be told of it.
constexpr const char* kJournalUpsert = "INSERT INTO pending(key, kind, value) VALUES(?1, ?2, ?3)"
                                       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kStoreUpsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Reads a journal's writes into `entries` and its delete-of-every-key mark; false when it cannot be read.
bool readJournal(sqlite3* journal, std::map<std::string, Row, std::less<>>& entries, bool& clearedAll)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(journal, "SELECT key, kind, value FROM pending", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key == nullptr)
            continue;
        // The length comes from SQLite and not from a terminator, so a key with a NUL inside stays
        // whole.
        Row row{std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))), sqlite3_column_int(stmt, 1),
                Value::fromColumn(stmt, 2)};
        entries[row.key] = std::move(row);
    }
    sqlite3_finalize(stmt);
    // user_version 1: a delete of every key comes before the rows.
    if (sqlite3_prepare_v2(journal, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        clearedAll = sqlite3_column_int(stmt, 0) == 1;
    sqlite3_finalize(stmt);
    return true;
}
} // namespace

Pending::~Pending() { closeJournal(); }

void Pending::attach(fs::path journal)
{
    // An open handle belongs to the old path; openJournal() would return early and keep using it.
    closeJournal();
    path_ = std::move(journal);
    std::error_code ec;
    // No file is created here, only by the first write that needs one. When writes already wait in
    // memory the file is not loaded, since its rows would replace them key by key.
    if (path_.empty() || !empty() || !fs::exists(path_, ec))
        return;
    if (!openJournal()) {
        moveAside(path_, "the journal of waiting writes cannot be opened");
        return;
    }
    if (!readJournal(journal_, entries_, clearedAll_)) {
        // Killed while it was first written, or damaged: kept aside, and a fresh journal is started.
        closeJournal();
        moveAside(path_, "the journal of waiting writes cannot be read");
        return;
    }
    if (!empty())
        core::log("preferences: ", size(), " writes an earlier run could not save wait in ", path_.string());
}

void Pending::absorb(const fs::path& olderJournal)
{
    std::error_code ec;
    if (olderJournal.empty() || olderJournal == path_ || !fs::exists(olderJournal, ec))
        return;
    sqlite3* older = nullptr;
    std::map<std::string, Row, std::less<>> rows;
    bool olderCleared = false;
    // Without SQLITE_OPEN_CREATE, a journal that vanished since the check is not made anew as an
    // empty one.
    const bool read = sqlite3_open_v2(olderJournal.c_str(), &older, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      readJournal(older, rows, olderCleared);
    sqlite3_close_v2(older);
    if (!read) {
        moveAside(olderJournal, "the journal of waiting writes cannot be read");
        return;
    }
    // This journal's own writes are newer: they win, and a delete of every key here makes the older moot.
    std::vector<Row> taken;
    // With TotalCoins=7 waiting here and TotalCoins=5, Volume=1 in the older journal, only Volume
    // is taken.
    if (!clearedAll_)
        for (auto& [key, row] : rows)
            if (entries_.find(key) == entries_.end())
                taken.push_back(std::move(row));
    bool kept = true;
    // This must come before recordAll(): recordDeleteAll() empties the map and the journal's
    // table, and would wipe the rows just taken.
    if (olderCleared && !clearedAll_ && entries_.empty())
        kept = recordDeleteAll();
    if (!taken.empty())
        kept = recordAll(taken) && kept;
    core::log("preferences: ", taken.size(), " writes an earlier run could not save in ", olderJournal.string(),
              " wait here now");
    if (kept)
        removeJournal(olderJournal);
    else
        absorbed_.push_back(olderJournal); // removed once its writes are committed
}

void Pending::moveTo(fs::path journal)
{
    const fs::path old = path_;
    closeJournal();
    path_ = std::move(journal);
    if (old.empty() || old == path_)
        return;
    std::vector<Row> rows;
    for (const auto& [key, row] : entries_)
        rows.push_back(row);
    bool kept = true;
    if (clearedAll_) {
        // recordDeleteAll() clears entries_, so the map is set aside and put back; the rows
        // themselves reach the new journal through the copy in `rows`.
        auto entries = std::move(entries_);
        kept = recordDeleteAll();
        entries_ = std::move(entries);
    }
    if (!rows.empty())
        kept = recordAll(rows) && kept;
    if (kept)
        removeJournal(old);
    else
        absorbed_.push_back(old);
}

void Pending::removeJournal(const fs::path& journal)
{
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(journal.string() + suffix, ec);
}

bool Pending::openJournal()
{
    if (journal_ != nullptr)
        return true;
    if (path_.empty())
        return false;
    if (sqlite3_open_v2(path_.c_str(), &journal_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails. It owns the error text, so the
        // message is logged before the handle is closed.
        complain(sqlite3_errmsg(journal_));
        sqlite3_close_v2(journal_);
        journal_ = nullptr;
        return false;
    }
    // Three milliseconds at most per lock, as writes are recorded while a frame is waiting.
    sqlite3_busy_timeout(journal_, 3);
    exec(journal_, "PRAGMA journal_mode=WAL");
    exec(journal_, "PRAGMA synchronous=NORMAL");
    // The value column has no declared type, so SQLite applies no conversion and gives back what
    // was bound.
    if (exec(journal_, "CREATE TABLE IF NOT EXISTS pending(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                       " value) WITHOUT ROWID") != SQLITE_OK) {
        complain(sqlite3_errmsg(journal_));
        closeJournal();
        return false;
    }
    // The journal works again, so a later failure is logged anew.
    complained_ = false;
    return true;
}

void Pending::complain(const char* error)
{
    // Once per spell: on a full disk every coin would say it again.
    if (!complained_)
        core::log("preferences: cannot keep waiting writes in ", path_.string(), " (", error,
                  "); they are kept in memory until the store takes them, and lost if the game ends first");
    complained_ = true;
}

void Pending::closeJournal()
{
    // Closing a null handle does nothing, so this may be called repeatedly.
    sqlite3_close_v2(journal_);
    journal_ = nullptr;
}

const Row* Pending::find(std::string_view key) const
{
    // The pointer leads into the map: it holds until the entries are cleared, and a later record()
    // of the same key changes the row behind it.
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

bool Pending::record(Row row)
{
    const bool kept = openJournal() && runWithRow(journal_, kJournalUpsert, row) == SQLITE_OK;
    // The key is copied out first because the row that holds it is moved into the map.
    std::string key = row.key;
    entries_[std::move(key)] = std::move(row);
    return kept;
}

bool Pending::recordAll(const std::vector<Row>& rows)
{
    bool kept = openJournal() && exec(journal_, "BEGIN IMMEDIATE") == SQLITE_OK;
    // If the second of three rows fails, the loop stops and the rollback leaves none of them in
    // the journal, while the map below still receives all three.
    for (auto it = rows.begin(); kept && it != rows.end(); ++it)
        kept = runWithRow(journal_, kJournalUpsert, *it) == SQLITE_OK;
    if (kept)
        kept = exec(journal_, "COMMIT") == SQLITE_OK;
    // Autocommit is 0 only while a transaction is open. A failed BEGIN opens none, and some
    // errors, such as a full disk, may already have rolled it back.
    if (!kept && journal_ != nullptr && sqlite3_get_autocommit(journal_) == 0)
        exec(journal_, "ROLLBACK");
    for (const Row& row : rows)
        entries_[row.key] = row;
    return kept;
}

bool Pending::recordDeleteAll()
{
    entries_.clear();
    clearedAll_ = true;
    if (!openJournal())
        return false;
    const bool kept =
        exec(journal_, "BEGIN IMMEDIATE; DELETE FROM pending; PRAGMA user_version=1; COMMIT") == SQLITE_OK;
    if (!kept)
        exec(journal_, "ROLLBACK");
    return kept;
}

int Pending::commitInto(sqlite3* db)
{
    // IMMEDIATE takes the write lock up front, so a store locked by another process is reported
    // here, before any change.
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return rc;
    // The flag goes first: with a delete of every key and then TotalCoins=99 waiting, the table
    // ends up holding just that one row.
    if (clearedAll_)
        rc = exec(db, "DELETE FROM prefs");
    for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it)
        rc =
            runWithRow(db, it->second.kind == kDeleted ? "DELETE FROM prefs WHERE key = ?1" : kStoreUpsert, it->second);
    if (rc == SQLITE_OK)
        rc = exec(db, "COMMIT");
    // The map and flag are untouched on failure, so the same call can be repeated later. A COMMIT
    // refused as busy leaves the transaction open, hence the rollback.
    if (rc != SQLITE_OK) {
        exec(db, "ROLLBACK");
        return rc;
    }
    entries_.clear();
    clearedAll_ = false;
    // Killed before this, the journal is replayed once more on the next start: the same values again.
    closeJournal();
    if (!path_.empty())
        removeJournal(path_);
    // These writes were in memory and are now in the store; left behind, the older files could be
    // replayed over newer values.
    for (const fs::path& older : absorbed_)
        removeJournal(older);
    absorbed_.clear();
    return SQLITE_OK;
}

} // namespace prefs::detail
