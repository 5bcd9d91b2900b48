#include "platform/prefs/database.h"

#include "platform/core/log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

namespace prefs::detail {
namespace fs = std::filesystem;

namespace {

// "TYPF": marks the file as ours, so a foreign database at our path is moved aside, not written into.
constexpr int kApplicationId = 0x54595046;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

struct Failure {
    bool damaged = false; // the file is bad: move it aside; otherwise leave it alone
    std::string reason;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a one-column PRAGMA; returns its first row, or fails with the result code.
int pragmaText(sqlite3* db, const char* sql, std::string& out)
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
    }
    else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

Failure fromCode(sqlite3* db, int rc, std::string_view during)
{
    return {isDamage(rc), std::string(during) + ": " + describe(db, rc)};
}

// Quick check of every page, then the application id: an empty file gets our schema, a file of ours is
// used as it is, anything else is refused.
std::optional<Failure> prepareFile(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string check;
    if (int rc = pragmaText(db, "PRAGMA quick_check", check); rc != SQLITE_OK)
        return fromCode(db, rc, "quick_check");
    if (check != "ok")
        return Failure{true, "quick_check reports: " + check};

    std::string appId;
    std::string tables;
    if (int rc = pragmaText(db, "PRAGMA application_id", appId); rc != SQLITE_OK)
        return fromCode(db, rc, "reading application_id");
    if (int rc = pragmaText(db, "SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK)
        return fromCode(db, rc, "reading the schema");
    const bool ours = appId == std::to_string(kApplicationId);
    if (!ours && tables != "0")
        return Failure{true, "not a preferences database (application_id " + appId + ")"};

    std::string mode;
    if (int rc = pragmaText(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
        return fromCode(db, rc, "setting WAL");
    if (mode != "wal" && mode != "memory")
        return Failure{false, "journal mode stays " + mode};
    if (int rc = exec(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return fromCode(db, rc, "setting synchronous");

    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
        "COMMIT;";
    if (!ours) {
        if (int rc = exec(db, schema.c_str()); rc != SQLITE_OK) {
            Failure failure = fromCode(db, rc, "creating the schema");
            exec(db, "ROLLBACK");
            return failure;
        }
    }
    // A file of ours whose table was altered from outside fails here rather than on the first write.
    if (int rc = exec(db, "SELECT key, kind, value FROM prefs LIMIT 0"); rc != SQLITE_OK)
        return Failure{true, "prefs table unusable: " + describe(db, rc)};
    return std::nullopt;
}

std::optional<Failure> tryOpen(const fs::path& file, sqlite3*& db)
{
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    if (ec)
        return Failure{false, "cannot create " + file.parent_path().string() + ": " + ec.message()};

    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Failure failure = fromCode(db, rc, "open");
        // Something that exists but cannot be opened (unreadable, a directory) cannot become a store
        // where it is; when nothing exists the directory is at fault and moving aside would not help.
        failure.damaged = fs::exists(fs::symlink_status(file, ec));
        sqlite3_close_v2(db);
        db = nullptr;
        return failure;
    }
    // Until the file has passed its checks, closing must not checkpoint: that would write a damaged
    // file's log into it and delete the log, and the file moved aside would no longer be as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto failure = prepareFile(db)) {
        sqlite3_close_v2(db);
        db = nullptr;
        return failure;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

sqlite3* openInMemory()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (db == nullptr || prepareFile(db))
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

} // namespace

bool isDamage(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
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

bool moveAside(const fs::path& file, std::string_view reason)
{
    std::error_code ec;
    const std::string base = file.string() + ".damaged-" + timestamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);

    fs::rename(file, target, ec);
    if (ec) {
        core::log("preferences: ", file.string(), " is damaged (", reason, ") but could not be moved to ",
                  target, ": ", ec.message());
        return false;
    }
    // The write-ahead log belongs to the damaged file; left behind it would be replayed into the fresh
    // one. The names keep the pair openable together for inspection.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ec)) {
            fs::rename(from, target + companion, ec);
            if (ec)
                core::log("preferences: could not move ", from.string(), " aside: ", ec.message());
        }
    }
    core::log("preferences: ", file.string(), " is damaged (", reason, "); moved it to ", target,
              " and started a fresh store");
    return true;
}

Opened openDatabase(const fs::path& file)
{
    sqlite3* db = nullptr;
    auto failure = tryOpen(file, db);
    if (!failure)
        return {db, true};
    if (failure->damaged && moveAside(file, failure->reason)) {
        failure = tryOpen(file, db);
        if (!failure)
            return {db, true};
    }
    core::log("preferences: cannot use ", file.string(), " (", failure->reason,
              "); values are kept in memory for this session only");
    return {openInMemory(), false};
}

} // namespace prefs::detail
