#include "platform/prefs/prefs.h"

#include "platform/core/log.h"
#include "platform/prefs/database.h"
#include "platform/prefs/pending.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace prefs {
namespace {

using detail::Kind;
using detail::Row;
using detail::Value;
using Clock = std::chrono::steady_clock;

// How often waiting writes are offered to the store again; each try costs at most the short busy timeout.
constexpr auto kRetryInterval = std::chrono::milliseconds(200);

void bindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_STATIC: every statement is reset before the bound text goes out of scope.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A write refused for a reason that waiting does not mend (the file's layout turned against it).
bool hopeless(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_ERROR || primary == SQLITE_MISUSE ||
           primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG || primary == SQLITE_RANGE;
}

Row intRow(std::string_view key, int value)
{
    Value v;
    v.type = SQLITE_INTEGER;
    v.integer = value;
    return {std::string(key), detail::kInt, std::move(v)};
}

Row floatRow(std::string_view key, float value)
{
    Value v;
    v.type = SQLITE_FLOAT;
    v.real = static_cast<double>(value); // exact: every float is a double
    if (value != value)
        v.type = SQLITE_NULL; // SQLite stores a NaN as NULL
    return {std::string(key), detail::kFloat, std::move(v)};
}

Row stringRow(std::string_view key, std::string_view value)
{
    Value v;
    v.type = SQLITE_TEXT;
    v.bytes = value;
    return {std::string(key), detail::kString, std::move(v)};
}

Row deleteRow(std::string_view key) { return {std::string(key), detail::kDeleted, {}}; }

// A refusal by the file in use rather than by the value: it turned read-only (a file moved away or deleted
// while in use is left so: a parent may have meant to start over).
bool fileRefuses(int rc)
{
    return (rc & 0xff) == SQLITE_READONLY && rc != SQLITE_READONLY_CANTINIT && rc != SQLITE_READONLY_DBMOVED;
}

// A refusal that a newer version's layout may give to a value this version writes (a column it requires,
// a check of its own).
bool layoutRefuses(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH;
}

Row rowOf(const Batch::Change& c)
{
    switch (c.op) {
    case Batch::Op::Int: return intRow(c.key, c.intValue);
    case Batch::Op::Float: return floatRow(c.key, c.floatValue);
    case Batch::Op::String: return stringRow(c.key, c.text);
    case Batch::Op::Delete: break;
    }
    return deleteRow(c.key);
}

} // namespace

struct Store::Impl {
    std::filesystem::path file;
    std::filesystem::path writtenTo;
    sqlite3* db = nullptr;
    bool persistent = false;
    bool newer = false; // writtenTo has a newer version's layout
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    detail::Pending pending;
    Clock::time_point nextRetry{};

    void open()
    {
        use(detail::openDatabase(file));
        pending.attach(persistent ? journalOf(writtenTo) : std::filesystem::path());
        // Writes an earlier run left waiting for the other file of this store (the one its values were
        // carried out of, or back from) belong to the values in use now.
        if (persistent)
            for (const std::filesystem::path& other : otherFiles())
                pending.absorb(journalOf(other));
        flush(true);
    }

    static std::filesystem::path journalOf(const std::filesystem::path& store) { return store.string() + ".pending"; }

    std::vector<std::filesystem::path> otherFiles() const
    {
        std::vector<std::filesystem::path> files{file};
        for (const auto& carried : detail::carryPaths(file))
            files.push_back(carried);
        std::erase(files, writtenTo);
        return files;
    }

    void use(const detail::Opened& opened)
    {
        db = opened.db;
        persistent = opened.persistent;
        writtenTo = opened.writtenTo;
        newer = opened.newer;
        prepare(select, "SELECT kind, value FROM prefs WHERE key = ?1");
        prepare(upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        prepare(erase, "DELETE FROM prefs WHERE key = ?1");
        prepare(eraseAll, "DELETE FROM prefs");
    }

    // The file in use refuses a write that the store beside it would take (it turned read-only, or its
    // newer layout rejects the value): its values go on there, the file is left as it is. Returns true
    // when the write is worth one more try.
    bool carryOut(int rc, std::string_view during)
    {
        if (!persistent || !(fileRefuses(rc) || (newer && layoutRefuses(rc))))
            return false;
        std::vector<Row> rows;
        if (!detail::readRows(db, rows))
            return false;
        const std::string reason = "refused " + std::string(during) + " (" + detail::describe(db, rc) + ")";
        auto opened = detail::carryOut(file, writtenTo, rows, reason);
        if (!opened)
            return false;
        close();
        use(*opened);
        pending.moveTo(journalOf(writtenTo));
        return true;
    }

    void prepare(sqlite3_stmt*& stmt, const char* sql)
    {
        // The layout was checked on open, so this fails only when memory is exhausted.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            core::log("preferences: cannot prepare \"", sql, "\": ", sqlite3_errmsg(db));
            std::abort();
        }
    }

    void close()
    {
        for (sqlite3_stmt** stmt : {&select, &upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Damage found after opening (a page the quick check passed but a later read did not): keep the file
    // aside and go on with a fresh store. Returns true when the operation is worth one more try.
    bool recover(int rc, std::string_view during)
    {
        if (!detail::isDamage(rc) || !persistent)
            return false;
        const std::string reason = std::string(during) + ": " + detail::describe(db, rc);
        close();
        detail::moveAside(writtenTo, reason);
        open();
        return true;
    }

    // Offers the waiting writes to the store; at most every kRetryInterval unless `now`.
    bool flush(bool now)
    {
        if (pending.empty())
            return true;
        const auto at = Clock::now();
        if (!now && at < nextRetry)
            return false;
        nextRetry = at + kRetryInterval;
        const std::size_t count = pending.size();
        int rc = pending.commitInto(db);
        if (rc != SQLITE_OK && (recover(rc, "saving the waiting writes") || carryOut(rc, "the waiting writes")))
            rc = pending.commitInto(db);
        if (rc != SQLITE_OK)
            return false;
        core::log("preferences: ", count, " waiting writes are saved in ", writtenTo.string());
        return true;
    }

    // Runs `run` (a result code), once more after recovering from damage.
    template <class Run>
    int withRecovery(std::string_view what, Run run)
    {
        int rc = run();
        if (rc != SQLITE_OK && (recover(rc, what) || carryOut(rc, what)))
            rc = run();
        return rc;
    }

    // Runs a statement that returns no rows, with one row's key, kind and value bound when it takes them.
    int run(sqlite3_stmt* stmt, const Row* row)
    {
        if (row != nullptr) {
            bindText(stmt, 1, row->key);
            if (row->kind != detail::kDeleted) {
                sqlite3_bind_int(stmt, 2, row->kind);
                row->value.bind(stmt, 3);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int apply(const Row& row) { return run(row.kind == detail::kDeleted ? erase : upsert, &row); }

    // Every row in one transaction: all committed, or none (rolled back).
    int applyAll(const std::vector<Row>& rows)
    {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it)
            rc = apply(*it);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }

    // After a write that was not committed: refused for good (false, logged), or kept by `keep` and retried.
    template <class Keep>
    bool settle(int rc, const std::string& what, Keep keep)
    {
        if (rc == SQLITE_OK)
            return true;
        if (hopeless(rc)) {
            core::log("preferences: ", what, " failed: ", detail::describe(db, rc));
            return false;
        }
        core::log("preferences: ", what, " must wait (", detail::describe(db, rc), "); it is kept and retried");
        nextRetry = Clock::now() + kRetryInterval;
        return keep();
    }

    // True when earlier writes still wait: a new one must then queue behind them to keep the order.
    bool stillWaiting()
    {
        if (pending.empty())
            return false;
        flush(false);
        return !pending.empty();
    }

    // A set or a delete of one key: committed at once, or kept behind earlier waiting writes.
    bool change(Row row)
    {
        if (stillWaiting())
            return pending.record(std::move(row));
        const std::string what = (row.kind == detail::kDeleted ? "deleting \"" : "saving \"") + row.key + "\"";
        const int rc = withRecovery(what, [&] { return apply(row); });
        return settle(rc, what, [&] { return pending.record(std::move(row)); });
    }

    // Several writes that land together, in the file or together in the journal.
    bool changeMany(std::vector<Row> rows)
    {
        if (rows.empty())
            return true;
        if (stillWaiting())
            return pending.recordAll(rows);
        const std::string what =
            "saving " + std::to_string(rows.size()) + " changes together (\"" + rows.front().key + "\" first)";
        const int rc = withRecovery(what, [&] { return applyAll(rows); });
        return settle(rc, what, [&] { return pending.recordAll(rows); });
    }

    bool changeAll()
    {
        if (stillWaiting())
            return pending.recordDeleteAll();
        const std::string what = "deleting all keys";
        const int rc = withRecovery(what, [&] { return run(eraseAll, nullptr); });
        return settle(rc, what, [&] { return pending.recordDeleteAll(); });
    }

    // The newest value of `key`: a waiting write, else the store's.
    std::optional<Row> lookup(std::string_view key)
    {
        if (const Row* waiting = pending.find(key)) {
            if (waiting->kind == detail::kDeleted)
                return std::nullopt;
            return *waiting;
        }
        if (pending.clearedAll())
            return std::nullopt;
        sqlite3_stmt* stmt = select;
        bindText(stmt, 1, key);
        const int rc = sqlite3_step(stmt);
        std::optional<Row> found;
        if (rc == SQLITE_ROW)
            found = Row{std::string(key), sqlite3_column_int(stmt, 0), Value::fromColumn(stmt, 1)};
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const std::string what = "reading \"" + std::string(key) + "\"";
            if (!recover(rc, what))
                core::log("preferences: ", what, " failed: ", detail::describe(db, rc));
        }
        return found;
    }

    // The stored kind and SQLite type must both match, so a value edited from outside cannot be misread.
    std::optional<Value> read(std::string_view key, Kind kind)
    {
        auto row = lookup(key);
        if (!row || row->kind != kind)
            return std::nullopt;
        return std::move(row->value);
    }
};

Store::Store(std::filesystem::path file) : impl(std::make_unique<Impl>())
{
    impl->file = std::move(file);
    impl->open();
}

Store::~Store()
{
    impl->flush(true); // what still waits stays in the journal for the next start
    impl->close();
}

int Store::getInt(std::string_view key, int fallback) const
{
    const auto value = impl->read(key, detail::kInt);
    if (!value || value->type != SQLITE_INTEGER)
        return fallback;
    const bool fits =
        value->integer >= std::numeric_limits<int>::min() && value->integer <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value->integer) : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const
{
    const auto value = impl->read(key, detail::kFloat);
    if (!value)
        return fallback;
    if (value->type == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return value->type == SQLITE_FLOAT ? static_cast<float>(value->real) : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const
{
    const auto value = impl->read(key, detail::kString);
    if (!value || value->type != SQLITE_TEXT)
        return std::string(fallback);
    return value->bytes;
}

bool Store::setInt(std::string_view key, int value) { return impl->change(intRow(key, value)); }

bool Store::setFloat(std::string_view key, float value) { return impl->change(floatRow(key, value)); }

bool Store::setString(std::string_view key, std::string_view value) { return impl->change(stringRow(key, value)); }

bool Store::hasKey(std::string_view key) const { return impl->lookup(key).has_value(); }

bool Store::deleteKey(std::string_view key) { return impl->change(deleteRow(key)); }

bool Store::deleteAll() { return impl->changeAll(); }

bool Store::commit(const Batch& batch)
{
    std::vector<Row> rows;
    rows.reserve(batch.size());
    for (const Batch::Change& c : batch.list())
        rows.push_back(rowOf(c));
    return impl->changeMany(std::move(rows));
}

Batch& Batch::setInt(std::string_view key, int value)
{
    changes.push_back({std::string(key), Op::Int, value, 0.0f, {}});
    return *this;
}

Batch& Batch::setFloat(std::string_view key, float value)
{
    changes.push_back({std::string(key), Op::Float, 0, value, {}});
    return *this;
}

Batch& Batch::setString(std::string_view key, std::string_view value)
{
    changes.push_back({std::string(key), Op::String, 0, 0.0f, std::string(value)});
    return *this;
}

Batch& Batch::deleteKey(std::string_view key)
{
    changes.push_back({std::string(key), Op::Delete, 0, 0.0f, {}});
    return *this;
}

bool Store::flushPending() { return impl->flush(false); }

std::size_t Store::pendingWrites() const { return impl->pending.size(); }

const std::filesystem::path& Store::path() const { return impl->file; }

const std::filesystem::path& Store::writtenTo() const { return impl->writtenTo; }

bool Store::persistent() const { return impl->persistent; }

} // namespace prefs
