#include "platform/prefs/prefs.h"

#include "platform/core/log.h"
#include "platform/prefs/database.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace prefs {
namespace {

// The kind column says which setter wrote a value; SQLite's own column types cannot tell an int from a
// float that happens to be whole, and a NaN float is stored as NULL.
enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

void bindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_STATIC: every statement is reset before the bound text goes out of scope.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

struct Store::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool persistent = false;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    void open()
    {
        const detail::Opened opened = detail::openDatabase(file);
        db = opened.db;
        persistent = opened.persistent;
        prepare(select, "SELECT kind, value FROM prefs WHERE key = ?1");
        prepare(upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        prepare(exists, "SELECT 1 FROM prefs WHERE key = ?1");
        prepare(erase, "DELETE FROM prefs WHERE key = ?1");
        prepare(eraseAll, "DELETE FROM prefs");
    }

    void prepare(sqlite3_stmt*& stmt, const char* sql)
    {
        // The schema was checked on open, so this fails only when memory is exhausted.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            core::log("preferences: cannot prepare \"", sql, "\": ", sqlite3_errmsg(db));
            std::abort();
        }
    }

    void close()
    {
        for (sqlite3_stmt** stmt : {&select, &upsert, &exists, &erase, &eraseAll}) {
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
        detail::moveAside(file, reason);
        open();
        return true;
    }

    // Runs a statement that returns no rows, once more after recovering from damage.
    template <class Bind>
    bool run(sqlite3_stmt* Impl::*which, std::string_view what, Bind bind)
    {
        for (int attempt = 0;; ++attempt) {
            sqlite3_stmt* stmt = this->*which;
            bind(stmt);
            const int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc == SQLITE_DONE)
                return true;
            if (attempt == 0 && recover(rc, what))
                continue;
            core::log("preferences: ", what, " failed: ", detail::describe(db, rc));
            return false;
        }
    }

    // Steps a key lookup; `onRow` sees the row when there is one. Returns false when there is none.
    template <class OnRow>
    bool lookup(sqlite3_stmt* Impl::*which, std::string_view key, OnRow onRow)
    {
        sqlite3_stmt* stmt = this->*which;
        bindText(stmt, 1, key);
        const int rc = sqlite3_step(stmt);
        bool found = false;
        if (rc == SQLITE_ROW) {
            onRow(stmt);
            found = true;
        }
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
    template <class T, class Read>
    T read(std::string_view key, Kind kind, int sqlType, T fallback, Read readValue)
    {
        T result = fallback;
        lookup(&Impl::select, key, [&](sqlite3_stmt* stmt) {
            if (sqlite3_column_int(stmt, 0) != kind)
                return;
            const int type = sqlite3_column_type(stmt, 1);
            if (type == sqlType)
                result = readValue(stmt);
            else if constexpr (std::is_same_v<T, float>) {
                if (type == SQLITE_NULL)
                    result = std::numeric_limits<float>::quiet_NaN();
            }
        });
        return result;
    }

    template <class BindValue>
    bool write(std::string_view key, Kind kind, BindValue bindValue)
    {
        return run(&Impl::upsert, "saving \"" + std::string(key) + "\"", [&](sqlite3_stmt* stmt) {
            bindText(stmt, 1, key);
            sqlite3_bind_int(stmt, 2, kind);
            bindValue(stmt);
        });
    }
};

Store::Store(std::filesystem::path file) : impl(std::make_unique<Impl>())
{
    impl->file = std::move(file);
    impl->open();
}

Store::~Store() { impl->close(); }

int Store::getInt(std::string_view key, int fallback) const
{
    return impl->read<int>(key, kInt, SQLITE_INTEGER, fallback, [&](sqlite3_stmt* stmt) {
        const std::int64_t value = sqlite3_column_int64(stmt, 1);
        const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : fallback;
    });
}

float Store::getFloat(std::string_view key, float fallback) const
{
    return impl->read<float>(key, kFloat, SQLITE_FLOAT, fallback, [](sqlite3_stmt* stmt) {
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    });
}

std::string Store::getString(std::string_view key, std::string_view fallback) const
{
    return impl->read<std::string>(key, kString, SQLITE_TEXT, std::string(fallback), [](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
    });
}

bool Store::setInt(std::string_view key, int value)
{
    return impl->write(key, kInt, [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

bool Store::setFloat(std::string_view key, float value)
{
    return impl->write(key, kFloat, [&](sqlite3_stmt* stmt) {
        sqlite3_bind_double(stmt, 3, static_cast<double>(value)); // exact: every float is a double
    });
}

bool Store::setString(std::string_view key, std::string_view value)
{
    return impl->write(key, kString, [&](sqlite3_stmt* stmt) { bindText(stmt, 3, value); });
}

bool Store::hasKey(std::string_view key) const
{
    return impl->lookup(&Impl::exists, key, [](sqlite3_stmt*) {});
}

bool Store::deleteKey(std::string_view key)
{
    return impl->run(&Impl::erase, "deleting \"" + std::string(key) + "\"",
                     [&](sqlite3_stmt* stmt) { bindText(stmt, 1, key); });
}

bool Store::deleteAll()
{
    return impl->run(&Impl::eraseAll, "deleting all keys", [](sqlite3_stmt*) {});
}

const std::filesystem::path& Store::path() const { return impl->file; }

bool Store::persistent() const { return impl->persistent; }

} // namespace prefs
