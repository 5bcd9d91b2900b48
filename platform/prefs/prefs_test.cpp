/*
 * Exercises the preference store against real files: typed values, batches, damage, process death
 * and places where no file can be made. The tests take their folder, store path and captured log
 * text from a shared fixture, then open stores on that path, often twice, to tell what reached the
 * file from what one open store remembers. Damage is made by writing bytes straight to the path
 * while no store has it open, and the next open must put the old file aside under a new name and
 * start empty. Two tests fork a child that dies by SIGKILL, so that its store is never closed.
 * Some checks go round the store and ask SQLite directly.
 */
#include "platform/prefs/prefs.h"

#include "platform/core/log.h"
#include "platform/prefs/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using prefs::testing::readFile;
using prefs::testing::writeFile;

// `dir`, `file` and `logged` are inherited. `logged` grows over a test, so a test that searches it
// more than once has to clear it in between.
class PrefsTest : public prefs::testing::StoreFolderTest {
protected:
    PrefsTest() : StoreFolderTest("ty_prefs") {}

    // Lists the main files and directories put aside. SQLite's companions, ending in -wal and
    // -shm, are skipped, so one damaged store counts once even when its log was moved with it. The
    // order is whatever the directory gives, which is why callers check for exactly one entry
    // before using the first.
    std::vector<fs::path> damagedFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
                !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                found.push_back(entry.path());
        return found;
    }

    // Opening `file` must move it aside whole, say so with both paths, and give a working fresh store.
    void expectMovedAsideAndFresh(const std::string& originalBytes)
    {
        {
            // The inner scope closes this store before the reopening below, so the 42 read at the
            // end has to come from the file.
            prefs::Store store(file);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.hasKey("TotalCoins"));
            EXPECT_TRUE(store.setInt("TotalCoins", 42));
        }
        const auto moved = damagedFiles();
        // A failed ASSERT leaves only this helper, not the test that called it. It still has to
        // stop here, because the next lines index moved[0].
        ASSERT_EQ(moved.size(), 1u) << logged;
        EXPECT_EQ(readFile(moved[0]), originalBytes);
        EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
        EXPECT_NE(logged.find(moved[0].string()), std::string::npos) << logged;
        prefs::Store reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 42);
    }
};

TEST_F(PrefsTest, ValuesRoundTripPerType)
{
    // The default of 7 passed to the getter is not in this list, nor 7.0f in the next one, so a
    // read that fell back to its default cannot pass as a stored value.
    const std::vector<int> ints{0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::vector<float> floats{0.0f,
                                    -0.0f,
                                    0.1f,
                                    -3.4e38f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the bytes after the embedded NUL, which the plain constructor
    // would cut off. The literal is split before "e" because e is a hex digit and would otherwise
    // be taken into the \x9f escape. The last entry is 1 MiB long.
    const std::vector<std::string> strings{"", "hello", std::string("nul\0inside", 10),
                                           "Gr\xc3\xbc\xc3\x9f"
                                           "e \xf0\x9f\x9a\x9a",
                                           std::string(1 << 20, 'x')};
    prefs::Store store(file);
    for (int value : ints) {
        ASSERT_TRUE(store.setInt("i", value));
        EXPECT_EQ(store.getInt("i", 7), value);
    }
    for (float value : floats) {
        ASSERT_TRUE(store.setFloat("f", value));
        const float back = store.getFloat("f", 7.0f);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value; // bit for bit, sign of zero too
    }
    // NaN compares unequal to itself, so it is tested with isnan. Its exact bits are not compared.
    ASSERT_TRUE(store.setFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(store.getFloat("f", 7.0f)));
    for (const auto& value : strings) {
        ASSERT_TRUE(store.setString("s", value));
        EXPECT_EQ(store.getString("s", "fallback"), value);
    }
}

TEST_F(PrefsTest, MissingKeysGiveTheDefault)
{
    prefs::Store store(file);
    EXPECT_EQ(store.getInt("none"), 0);
    EXPECT_EQ(store.getFloat("none"), 0.0f);
    EXPECT_EQ(store.getString("none"), "");
    EXPECT_EQ(store.getInt("none", -5), -5);
    EXPECT_EQ(store.getFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("none", "dflt"), "dflt");
    EXPECT_FALSE(store.hasKey("none"));
}

// Each set replaces both value and type, and no getter converts: the string "3" is not read as the
// integer 3, nor the integer 1 as 1.0f. hasKey ignores the type, so it can be true while a getter
// still gives its default.
TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherGettersGiveTheirDefault)
{
    prefs::Store store(file);
    store.setFloat("volume", 0.5f);
    EXPECT_TRUE(store.hasKey("volume"));
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getString("volume", "d"), "d");
    EXPECT_EQ(store.getFloat("volume"), 0.5f);

    store.setString("volume", "3");
    EXPECT_EQ(store.getFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getString("volume"), "3");

    store.setInt("volume", 1);
    EXPECT_EQ(store.getFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("volume"), 1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll)
{
    prefs::Store store(file);
    store.setInt("a", 1);
    store.setFloat("b", 2.0f);
    store.setString("c", "3");
    EXPECT_TRUE(store.deleteKey("a"));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", 9), 9);
    EXPECT_TRUE(store.hasKey("b"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.deleteKey("never-set"));

    EXPECT_TRUE(store.deleteAll());
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
    store.setInt("a", 4); // the store goes on working after deleting everything
    EXPECT_EQ(store.getInt("a"), 4);
}

TEST_F(PrefsTest, ABatchLandsWholeInOrder)
{
    prefs::Store store(file);
    store.setInt("TotalCoins", 555);
    store.setInt("Grade", 2);
    store.setString("level", "1110");
    // Committing an empty batch succeeds and changes nothing.
    EXPECT_TRUE(store.commit(prefs::Batch()));

    prefs::Batch batch;
    batch.deleteKey("Grade")
        .setString("level", "1000")
        .setFloat("volume", 0.25f)
        .setInt("Horn", 1)
        .setInt("Horn", 3) // the later change of a key wins
        .setString("Term", "x")
        .deleteKey("Term")
        .deleteKey("never-set");
    // The batch counts calls, not distinct keys: both changes to "Horn", the set and delete of
    // "Term", and the delete of an absent key make 8 with the other three.
    EXPECT_EQ(batch.size(), 8u);
    ASSERT_TRUE(store.commit(batch));
    EXPECT_EQ(store.pendingWrites(), 0u);

    // Another connection sees the file itself, every change of the batch in it.
    sqlite3* db = nullptr;
    // Read-only, so the check cannot change or create the file.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // quote() puts text in quotes and leaves numbers bare, so the result shows the stored type as
    // well: level='1000' is text while Horn=3 is a number. Binary ordering puts capitals before
    // small letters, hence TotalCoins ahead of level.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key || '=' || quote(value) FROM prefs ORDER BY key", -1, &stmt, nullptr),
              SQLITE_OK);
    std::string rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + std::string(" ");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, "Horn=3 TotalCoins=555 level='1000' volume=0.25 ");
    EXPECT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_EQ(store.getInt("Horn"), 3);
}

// A change the file refuses for good in the middle of a batch: the changes before it are rolled back too.
TEST_F(PrefsTest, ABatchRefusedMidWayLeavesNothing)
{
    prefs::Store store(file);
    store.setInt("Grade", 2);
    store.setString("level", "1110");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // A trigger is part of the file's schema, so it also binds the store's own connection
        // although another one creates it. RAISE(ABORT) makes only the insert of "Refused" fail,
        // which is the third of four changes: two are already applied by then and one has not been
        // reached.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused'"
                               " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    prefs::Batch batch;
    batch.deleteKey("Grade").setString("level", "1000").setInt("Refused", 1).setInt("After", 1);
    EXPECT_FALSE(store.commit(batch));
    EXPECT_NE(logged.find("4 changes together"), std::string::npos) << logged;
    EXPECT_EQ(store.pendingWrites(), 0u) << "a refused batch is not retried";
    EXPECT_EQ(store.getInt("Grade"), 2);
    EXPECT_EQ(store.getString("level"), "1110");
    EXPECT_FALSE(store.hasKey("After"));
    EXPECT_TRUE(store.setInt("Grade", 3)) << "the store goes on after the rollback";
    // Opened while the first store is still open, so the values are read through a second
    // connection and show what the file holds after the rollback.
    prefs::Store reopened(file);
    EXPECT_EQ(reopened.getInt("Grade"), 3);
    EXPECT_EQ(reopened.getString("level"), "1110");
}

TEST_F(PrefsTest, ReopenKeepsValues)
{
    {
        prefs::Store store(file);
        store.setInt("TotalCoins", 1500);
        store.setFloat("BGMVolume", 0.25f);
        store.setString("LoadedImage", "aGVsbG8=");
        store.setInt("gone", 1);
        store.deleteKey("gone");
    }
    prefs::Store store(file);
    EXPECT_EQ(store.getInt("TotalCoins"), 1500);
    EXPECT_EQ(store.getFloat("BGMVolume"), 0.25f);
    EXPECT_EQ(store.getString("LoadedImage"), "aGVsbG8=");
    EXPECT_FALSE(store.hasKey("gone"));
    // An ordinary close and reopen writes nothing to the log.
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(PrefsTest, AKilledProcessLosesNothingThatWasSet)
{
    // The fork comes before the parent opens its store, since a SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new prefs::Store(file); // never closed: the process dies holding it
        for (int i = 0; i < 100; ++i)
            store->setInt("k" + std::to_string(i), i);
        store->setString("last", "written");
        // SIGKILL cannot be caught, so no destructor or exit handler runs in the child and it
        // never returns into the test runner. Only the process dies, not the system, so this
        // covers a crash and not a power cut.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms the child died by a signal rather than exiting early by itself, which would make
    // the checks below mean something else.
    ASSERT_TRUE(WIFSIGNALED(status));

    prefs::Store store(file);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(store.getInt("k" + std::to_string(i), -1), i);
    EXPECT_EQ(store.getString("last"), "written");
    EXPECT_TRUE(damagedFiles().empty()) << logged;
}

TEST_F(PrefsTest, KeysWithQuotesAndOddCharactersStayDistinct)
{
    // Each key gets its index plus 100, so two keys treated as one show up as a wrong number. If
    // keys were cut at a NUL, "a" at index 5 would read 106, written by "a\0b" at index 6, instead
    // of 105.
    const std::vector<std::string> keys{"",
                                        "'",
                                        "\"",
                                        "'; DROP TABLE prefs; --",
                                        "\" OR 1=1 --",
                                        "a",
                                        std::string("a\0b", 3),
                                        "%",
                                        "_",
                                        "  spaced  ",
                                        "new\nline",
                                        "Lock\xe2\x80\x94"
                                        "Truck7",
                                        "\xff\xfe not utf-8"};
    prefs::Store store(file);
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store.setInt(keys[i], static_cast<int>(i) + 100));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    // Would be true if the NUL in "a\0b" were dropped rather than stored.
    EXPECT_FALSE(store.hasKey("ab"));
    store.deleteKey("%");
    EXPECT_FALSE(store.hasKey("%"));
    EXPECT_TRUE(store.hasKey("_")); // deleting one key never matches others as a pattern
    EXPECT_TRUE(store.hasKey("a"));
}

TEST_F(PrefsTest, GarbageFilesAreMovedAsideAndAFreshStoreStarts)
{
    // Computed rather than drawn from a generator, so each run tests the same bytes. For i = 1,
    // 2654435761 >> 13 is 324027, whose low byte is 0xbb.
    std::string random(4096, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    // From plainly wrong to nearly right: shorter than a database header, text, noise, and last
    // the genuine 16-byte SQLite signature followed by noise, which a check of the signature alone
    // would accept.
    const std::vector<std::string> contents{"abc",
                                            "this is not a database, only a line of text\n" + std::string(200, '.'),
                                            random, std::string("SQLite format 3\0", 16) + random};
    for (const auto& bytes : contents) {
        SCOPED_TRACE(bytes.substr(0, 20));
        // Every round starts with an empty folder and an empty log. Otherwise the file put aside
        // in the round before would break the count of one, and its log line would satisfy the
        // search for the path.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logged.clear();
        writeFile(file, bytes);
        expectMovedAsideAndFresh(bytes);
    }
}

// A real store with enough values to span many pages, damaged the way a crash or bad storage would.
class DamagedStoreTest : public PrefsTest {
protected:
    // The inner scope closes the store so that `bytes` holds everything in the main file, with
    // nothing left in a write-ahead log. 2000 values of 100 bytes come to 200000 bytes, well over
    // the 65536 asserted, so the offsets damaged by the tests lie inside the file. If an ASSERT
    // fails here, the test body is not run.
    void SetUp() override
    {
        PrefsTest::SetUp();
        {
            prefs::Store store(file);
            for (int i = 0; i < 2000; ++i)
                store.setString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        bytes = readFile(file);
        ASSERT_GT(bytes.size(), 16u * 4096u);
        ASSERT_FALSE(fs::exists(file.string() + "-wal")); // checkpointed on close
    }
    // The intact closed store at first. Tests that alter it write it back and then use it as the
    // expected contents of the file put aside.
    std::string bytes;
};

TEST_F(DamagedStoreTest, TruncatedFileIsMovedAside)
{
    // The start of the file is untouched, so it still carries a valid header while half of its
    // content is gone.
    bytes.resize(bytes.size() / 2);
    writeFile(file, bytes);
    expectMovedAsideAndFresh(bytes);
}

TEST_F(DamagedStoreTest, OverwrittenPagesAreMovedAside)
{
    // Overwrites bytes 12288 to 20479. The header before them stays intact, so the damage shows
    // only when the content behind it is examined.
    for (std::size_t i = 3 * 4096; i < 5 * 4096; ++i)
        bytes[i] = static_cast<char>(0xab);
    writeFile(file, bytes);
    expectMovedAsideAndFresh(bytes);
}

TEST_F(DamagedStoreTest, ForeignDatabaseIsMovedAside)
{
    // Without this, sqlite3_open would open the store made in SetUp and merely add a table to it.
    // The new file is a sound database that just is not a preference store, and it must be kept as
    // carefully as a broken one.
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    expectMovedAsideAndFresh(readFile(file));
}

TEST_F(DamagedStoreTest, ItsWriteAheadLogGoesAsideWithItAndIsNotReplayed)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new prefs::Store(file);
        store->setInt("onlyInTheLog", 1);
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    // SetUp showed that a normal close leaves no log, so this one comes from the killed child.
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    std::string damaged = readFile(file);
    std::fill_n(damaged.begin(), 16, 'Z'); // the header: no longer a database
    writeFile(file, damaged);
    // Read before the store opens, because opening is what moves the log.
    const std::string log = readFile(file.string() + "-wal");

    prefs::Store store(file);
    // The fresh store takes the same path, so a log left behind there could be taken for its own
    // and bring the old change back.
    EXPECT_FALSE(store.hasKey("onlyInTheLog"));
    EXPECT_FALSE(store.hasKey("key1"));
    const auto moved = damagedFiles();
    ASSERT_EQ(moved.size(), 1u) << logged;
    EXPECT_EQ(readFile(moved[0]), damaged); // both kept exactly as they were
    EXPECT_EQ(readFile(moved[0].string() + "-wal"), log);
}

TEST_F(PrefsTest, ADirectoryInPlaceOfTheFileIsMovedAside)
{
    // Creates a directory at the store's own path, with another inside it to show that the
    // contents move along.
    fs::create_directories(file / "inside");
    prefs::Store store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.setInt("a", 1));
    ASSERT_EQ(damagedFiles().size(), 1u) << logged;
    EXPECT_TRUE(fs::is_directory(damagedFiles()[0] / "inside"));
}

TEST_F(PrefsTest, AnUnusableLocationFallsBackToMemory)
{
    // A regular file stands where a parent directory would be needed, so no directory can be
    // created below it, even for a user whom permissions would not stop.
    writeFile(dir / "plainfile", "x");
    prefs::Store store(dir / "plainfile" / "sub" / "prefs.sqlite");
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(logged.find("memory"), std::string::npos) << logged;
    EXPECT_TRUE(store.setString("a", "b"));
    EXPECT_EQ(store.getString("a"), "b");
    // The obstacle is a parent of the path and not the store itself, so it is neither moved aside
    // nor changed.
    EXPECT_EQ(readFile(dir / "plainfile"), "x");
}

TEST_F(PrefsTest, ProcessWideStoreAndDefaultLocation)
{
    prefs::Store& opened = prefs::open(file);
    EXPECT_EQ(&opened, &prefs::store());
    prefs::store().setInt("TotalCoins", 3);
    prefs::open(file); // reopening the same file sees what was written
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 3);

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. From here on `oldXdg` only
    // tells whether the variable was set, which keeps unset apart from empty when it is restored.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(prefs::defaultPath(), dir / "truckyard" / "prefs.sqlite");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative value is ignored in favour of a path ending in share/truckyard/prefs.sqlite.
    // Going up two levels and taking the last name gives "share", whereas using the value would
    // give "ignored".
    EXPECT_EQ(prefs::defaultPath().parent_path().parent_path().filename(), "share");
    // The environment belongs to the whole process, so later tests would see a changed value. The
    // checks above are EXPECT and not ASSERT, so a failure there still reaches this restore.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The default store opened by a later store() creates its directories.
    prefs::Store atDefaultShape(dir / "truckyard" / "prefs.sqlite");
    EXPECT_TRUE(atDefaultShape.persistent());
    EXPECT_TRUE(fs::exists(dir / "truckyard" / "prefs.sqlite"));
}

} // namespace
