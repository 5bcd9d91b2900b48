#include "platform/prefs/database.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

namespace prefs::detail {
namespace fs = std::filesystem;

namespace {

// "TYPF": marks the file as ours, so a foreign database at our path is moved aside, not written into.
constexpr int kApplicationId = 0x54595046;
constexpr int kSchemaVersion = 1;
// Short: a write that meets another process's lock is kept and retried rather than holding the frame.
constexpr int kBusyTimeoutMs = 3;
// Reading the file at start-up may wait longer for another process's lock (one holding the file for
// itself, one recovering after a crash): without its values the session would start from nothing.
constexpr int kOpenBusyTimeoutMs = 1000;

enum class Verdict {
    Usable,     // open, checked, writable as far as can be told
    Unwritable, // ours and readable but refuses writes (read-only, a newer writer or layout): left as is
    Damaged,    // opens but fails the checks, or is not ours: moved aside
    Unavailable // cannot be used now (unreadable, no directory, locked at creation): left alone
};

struct Attempt {
    Verdict verdict = Verdict::Usable;
    std::string reason;
    sqlite3* db = nullptr;   // open when usable, and when its rows can still be read
    bool readable = false;   // "SELECT key, kind, value FROM prefs" works
    bool newer = false;      // a newer version's layout
    int code = 0;            // the SQLite result code of the failure, when there was one
    bool unreadable = false; // we may not read it
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a one-column query; returns its first row, or fails with the result code.
int queryText(sqlite3* db, const char* sql, std::string& out)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool refusesWrites(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
    case SQLITE_PERM:
    case SQLITE_AUTH: return true;
    default: return false;
    }
}

void fail(Attempt& a, Verdict verdict, std::string reason)
{
    a.verdict = verdict;
    a.reason = std::move(reason);
}

void failWith(Attempt& a, sqlite3* db, int rc, std::string_view during)
{
    fail(a, isDamage(rc) ? Verdict::Damaged : Verdict::Unavailable, std::string(during) + ": " + describe(db, rc));
    a.code = rc;
}

// A failure to set up what several processes need to share the file (the index beside it on a full disk
// or one we may not write), rather than a fault of the file or a lock held by someone else.
bool sharingFault(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
           rc == SQLITE_READONLY_CANTINIT || rc == SQLITE_READONLY_DIRECTORY;
}

// True when `sql` compiles against the file's schema.
bool compiles(sqlite3* db, const char* sql, std::string& error)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        error = sqlite3_errmsg(db);
    return rc == SQLITE_OK;
}

constexpr const char* kUpsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                                " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A write that is rolled back at once: tells a file that takes writes from one that refuses them.
int probeWrite(sqlite3* db)
{
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, kUpsert, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, "probe", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int(stmt, 3, 0);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    exec(db, "ROLLBACK"); // nothing reaches the file
    return rc;
}

// Quick check of every page, the application id, then the layout: an empty file gets our schema, a file
// of ours is used as it is, anything else is refused. A newer version's file is never moved aside.
void prepareFile(sqlite3* db, Attempt& a, int readWaitMs)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, readWaitMs);

    std::string check;
    if (int rc = queryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK)
        return failWith(a, db, rc, "quick_check");
    if (check != "ok")
        return fail(a, Verdict::Damaged, "quick_check reports: " + check);

    std::string appId;
    std::string tables;
    std::string version;
    if (int rc = queryText(db, "PRAGMA application_id", appId); rc != SQLITE_OK)
        return failWith(a, db, rc, "reading application_id");
    if (int rc = queryText(db, "SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK)
        return failWith(a, db, rc, "reading the schema");
    if (int rc = queryText(db, "PRAGMA user_version", version); rc != SQLITE_OK)
        return failWith(a, db, rc, "reading user_version");
    const bool ours = appId == std::to_string(kApplicationId);
    if (!ours && tables != "0")
        return fail(a, Verdict::Damaged, "not a preferences database (application_id " + appId + ")");
    const bool newer = ours && std::atoll(version.c_str()) > kSchemaVersion;
    a.newer = newer;

    if (!ours) {
        const std::string schema =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
        if (int rc = exec(db, schema.c_str()); rc != SQLITE_OK) {
            const std::string reason = "creating the schema: " + describe(db, rc);
            exec(db, "ROLLBACK");
            if (refusesWrites(rc))
                return fail(a, Verdict::Unwritable, reason);
            return failWith(a, db, rc, "creating the schema");
        }
    }

    std::string error;
    a.readable = compiles(db, "SELECT key, kind, value FROM prefs", error);
    if (!a.readable)
        return fail(a, newer ? Verdict::Unwritable : Verdict::Damaged, "prefs table unreadable: " + error);
    for (const char* sql : {kUpsert, "DELETE FROM prefs WHERE key = ?1", "DELETE FROM prefs"})
        if (!compiles(db, sql, error))
            return fail(a, newer ? Verdict::Unwritable : Verdict::Damaged, "unknown layout: " + error);

    // A lock held by another process says nothing about writability: such writes wait and are retried,
    // and from here on nothing waits longer than a frame can spare.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (int rc = probeWrite(db); rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
        if (isDamage(rc))
            return failWith(a, db, rc, "writing");
        return fail(a, Verdict::Unwritable, "cannot be written: " + describe(db, rc));
    }

    std::string mode;
    if (int rc = queryText(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK && isDamage(rc))
        return failWith(a, db, rc, "setting WAL");
    else if (rc != SQLITE_OK)
        core::log("preferences: cannot switch to the write-ahead log: ", describe(db, rc));
    else if (mode != "wal" && mode != "memory")
        core::log("preferences: journal mode stays ", mode);
    exec(db, "PRAGMA synchronous=NORMAL");
}

Attempt tryOpen(const fs::path& file, int readWaitMs = kBusyTimeoutMs)
{
    Attempt a;
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    if (ec) {
        fail(a, Verdict::Unavailable, "cannot create " + file.parent_path().string() + ": " + ec.message());
        return a;
    }
    // A file we may not read is someone's store all the same (a permission to be fixed), not damage.
    if (fs::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) != 0) {
        const std::string error = std::strerror(errno);
        struct stat info {};
        char detail[96] = "";
        if (::stat(file.c_str(), &info) == 0)
            std::snprintf(detail, sizeof detail, "; owner uid %u, mode %04o, this process runs as uid %u",
                          static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_mode & 07777),
                          static_cast<unsigned>(::geteuid()));
        fail(a, Verdict::Unavailable, "cannot be read: " + error + detail);
        a.unreadable = true;
        return a;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        failWith(a, db, rc, "open");
        // Something readable that exists but cannot be opened (a directory) cannot become a store where
        // it is; when nothing exists the directory is at fault and moving aside would not help.
        a.verdict = fs::exists(fs::symlink_status(file, ec)) ? Verdict::Damaged : Verdict::Unavailable;
        sqlite3_close_v2(db);
        return a;
    }
    // Until the file has passed its checks, closing must not checkpoint: that would write a damaged
    // file's log into it and delete the log, and the file moved aside would no longer be as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    prepareFile(db, a, readWaitMs);
    if (a.verdict == Verdict::Unavailable && sharingFault(a.code)) {
        // The file itself may be fine: used by this process alone, it needs nothing beside it but its log.
        const std::string shared = a.reason;
        sqlite3_close_v2(db);
        db = nullptr;
        a = Attempt{};
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            exec(db, "PRAGMA locking_mode=EXCLUSIVE");
            prepareFile(db, a, readWaitMs);
            if (a.verdict == Verdict::Usable)
                core::log("preferences: ", file.string(), " cannot be shared with other processes (", shared,
                          "); this process uses it alone until it ends");
        } else
            fail(a, Verdict::Unavailable, shared);
    }
    if (a.verdict == Verdict::Usable) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        a.db = db;
    } else if (a.readable)
        a.db = db;
    else
        sqlite3_close_v2(db);
    return a;
}

sqlite3* openInMemory()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Attempt a;
    if (db != nullptr)
        prepareFile(db, a, 0);
    if (db == nullptr || a.verdict != Verdict::Usable)
        std::abort(); // an in-memory database only fails when memory is exhausted
    return db;
}

std::string timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The rows of an attempt that can still be read; closes its connection.
std::vector<Row> takeRows(Attempt& a)
{
    std::vector<Row> rows;
    if (a.db != nullptr && a.readable && !readRows(a.db, rows))
        rows.clear();
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    return rows;
}

// A store carried out of `file` earlier holds newer values than the file: now that the file takes writes
// again they go back into it, and the carried store is kept aside. If they cannot (the file is locked),
// the carried store stays the one in use.
std::optional<Opened> carryBack(const fs::path& file, sqlite3* db)
{
    std::error_code ec;
    for (const fs::path& carried : carryPaths(file)) {
        if (!fs::exists(carried, ec))
            continue;
        Attempt c = tryOpen(carried);
        if (c.verdict != Verdict::Usable) {
            sqlite3_close_v2(c.db);
            continue;
        }
        std::vector<Row> rows;
        if (!readRows(c.db, rows))
            rows.clear();
        if (int rc = writeRows(db, rows); rc != SQLITE_OK) {
            core::log("preferences: ", file.string(), " takes writes again but the values carried into ",
                      carried.string(), " cannot go back yet (", describe(db, rc), "); using ", carried.string());
            sqlite3_close_v2(db);
            return Opened{c.db, true, carried};
        }
        sqlite3_close_v2(c.db);
        core::log("preferences: ", file.string(), " takes writes again; ", rows.size(), " values carried back from ",
                  carried.string());
        moveAside(carried, "its values are back in " + file.string(), "carried-back");
    }
    return std::nullopt;
}

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

} // namespace

Value Value::fromColumn(sqlite3_stmt* stmt, int column)
{
    Value v;
    v.type = sqlite3_column_type(stmt, column);
    switch (v.type) {
    case SQLITE_INTEGER: v.integer = sqlite3_column_int64(stmt, column); break;
    case SQLITE_FLOAT: v.real = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* data = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, column))
                                                 : sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        if (data != nullptr)
            v.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        break;
    }
    default: break;
    }
    return v;
}

void Value::bind(sqlite3_stmt* stmt, int index) const
{
    // SQLITE_STATIC: every statement is reset before the value goes out of scope.
    switch (type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, integer); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, real); break;
    case SQLITE_TEXT: sqlite3_bind_text64(stmt, index, bytes.data(), bytes.size(), SQLITE_STATIC, SQLITE_UTF8); break;
    case SQLITE_BLOB: sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_STATIC); break;
    default: sqlite3_bind_null(stmt, index); break;
    }
}

bool readRows(sqlite3* db, std::vector<Row>& rows)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key == nullptr)
            continue;
        rows.push_back({std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                        sqlite3_column_int(stmt, 1), Value::fromColumn(stmt, 2)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

int writeRows(sqlite3* db, const std::vector<Row>& rows, bool replaceAll)
{
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && replaceAll)
        rc = exec(db, "DELETE FROM prefs");
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db) == 0)
            exec(db, "ROLLBACK");
        return rc;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, kUpsert, -1, &stmt, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        sqlite3_bind_text64(stmt, 1, rows[i].key.data(), rows[i].key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(stmt, 2, rows[i].kind);
        rows[i].value.bind(stmt, 3);
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK)
        rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK)
        exec(db, "ROLLBACK");
    return rc;
}

bool isDamage(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return true;
    default: return false;
    }
}

std::string describe(sqlite3* db, int resultCode)
{
    std::string text = sqlite3_errstr(resultCode);
    if (db != nullptr && sqlite3_errcode(db) == resultCode) {
        const char* message = sqlite3_errmsg(db);
        if (text != message)
            text += std::string(" (") + message + ")";
    }
    return text;
}

std::vector<fs::path> carryPaths(const fs::path& file)
{
    const fs::path beside = file.parent_path() / (file.stem().string() + ".writable" + file.extension().string());
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.sqlite",
                  static_cast<unsigned long long>(fnv1a((ec ? file : absolute).string())));
    const fs::path elsewhere = defaultPath().parent_path() / "carried" / name;
    if (elsewhere == file || elsewhere == beside)
        return {beside};
    return {beside, elsewhere};
}

bool moveAside(const fs::path& file, std::string_view reason, std::string_view label)
{
    std::error_code ec;
    const std::string base = file.string() + "." + std::string(label) + "-" + timestamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);

    fs::rename(file, target, ec);
    if (ec) {
        core::log("preferences: ", file.string(), " is ", label, " (", reason, ") but could not be moved to ", target,
                  ": ", ec.message());
        return false;
    }
    // The write-ahead log belongs to the moved file; left behind it would be replayed into the fresh
    // one. The names keep the pair openable together for inspection.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ec)) {
            fs::rename(from, target + companion, ec);
            if (ec)
                core::log("preferences: could not move ", from.string(), " aside: ", ec.message());
        }
    }
    core::log("preferences: ", file.string(), " is ", label, " (", reason, "); moved it to ", target);
    return true;
}

std::optional<Opened> carryOut(const fs::path& file, const fs::path& from, const std::vector<Row>& rows,
                               std::string_view reason)
{
    for (const fs::path& place : carryPaths(file)) {
        if (place == from)
            continue;
        Attempt c = tryOpen(place);
        if (c.verdict != Verdict::Usable) {
            sqlite3_close_v2(c.db);
            continue;
        }
        // Every value of the store in use is here: what an earlier carry left in this place is older.
        if (int rc = writeRows(c.db, rows, true); rc != SQLITE_OK) {
            core::log("preferences: cannot carry values into ", place.string(), ": ", describe(c.db, rc));
            sqlite3_close_v2(c.db);
            continue;
        }
        core::log("preferences: ", from.string(), " ", reason, "; left it as it is and carried its ", rows.size(),
                  " values into ", place.string());
        return Opened{c.db, true, place};
    }
    return std::nullopt;
}

Opened openDatabase(const fs::path& file)
{
    Attempt a = tryOpen(file, kOpenBusyTimeoutMs);
    std::vector<Row> rows;
    if (a.verdict == Verdict::Usable) {
        if (auto carried = carryBack(file, a.db))
            return *carried;
        return {a.db, true, file, a.newer};
    }
    if (a.verdict == Verdict::Damaged) {
        rows = takeRows(a);
        if (moveAside(file, a.reason)) {
            Attempt fresh = tryOpen(file);
            if (fresh.verdict == Verdict::Usable) {
                if (!rows.empty() && writeRows(fresh.db, rows) == SQLITE_OK)
                    core::log("preferences: carried ", rows.size(), " values into the fresh ", file.string());
                return {fresh.db, true, file};
            }
            sqlite3_close_v2(fresh.db);
            a.reason = fresh.reason;
        }
    } else if (a.verdict == Verdict::Unwritable) {
        rows = takeRows(a);
        std::error_code ec;
        for (const fs::path& carried : carryPaths(file)) {
            const bool existed = fs::exists(carried, ec);
            Attempt c = tryOpen(carried);
            if (c.verdict != Verdict::Usable) {
                sqlite3_close_v2(c.db);
                continue;
            }
            if (existed) {
                core::log("preferences: ", file.string(), " cannot be written (", a.reason,
                          "); left it untouched and go on with the values carried earlier into ", carried.string());
                return {c.db, true, carried};
            }
            if (int rc = writeRows(c.db, rows); rc == SQLITE_OK) {
                core::log("preferences: ", file.string(), " cannot be written (", a.reason,
                          "); left it untouched and carried its ", rows.size(), " values into ", carried.string());
                return {c.db, true, carried};
            }
            sqlite3_close_v2(c.db);
        }
    } else {
        sqlite3_close_v2(a.db);
        // Values carried out of this file earlier (when it could be read but not written) are newer than
        // it: they are the child's progress, and they go back once the file can be used again. Without
        // them nothing is carried: a store started from nothing would later overwrite the real one.
        std::error_code ec;
        for (const fs::path& carried : carryPaths(file)) {
            if (!a.unreadable || !fs::exists(carried, ec))
                continue;
            Attempt c = tryOpen(carried);
            if (c.verdict == Verdict::Usable) {
                core::log("preferences: ", file.string(), " ", a.reason, "; left it as it is and go on with the values",
                          " carried out of it earlier into ", carried.string());
                return {c.db, true, carried};
            }
            sqlite3_close_v2(c.db);
        }
    }

    sqlite3* memory = openInMemory();
    writeRows(memory, rows);
    // What the child sees: the values that could be read (often none: the defaults, no coins), and what
    // this session changes, which lasts until the game ends. Whoever reads the log must see both.
    core::log("preferences: cannot use ", file.string(), " (", a.reason, "); left it as it is; the game goes on with ",
              rows.size(), " values read from it, and what this session changes is kept in memory only and lost",
              " when the game ends");
    return {memory, false, {}};
}

} // namespace prefs::detail
