// The store under faults of its surroundings: a file that can be read but not written, another process
// holding the write lock, a full disk, a file we may not read, a layout we do not know.
#include "platform/prefs/prefs.h"

#include "platform/core/log.h"
#include "platform/prefs/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using prefs::testing::readFile;
using prefs::testing::writeFile;

void sql(const fs::path& file, const std::string& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// TotalCoins as the file itself holds it, read without the store (no waiting writes, no carrying).
int coinsInFile(const fs::path& file)
{
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalCoins'", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            coins = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return coins;
}

// Runs `body` in a child process that has no right to ignore file permissions (root has), so that a
// read-only or unreadable file is what it says. Failures in the child fail the test.
void withoutRoot(const std::function<void()>& body)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

// Another process holding the store's write lock (a database viewer, a backup) until released.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            char c = rc == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(release_[0], &c, 1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        char c = 0;
        (void)!read(ready[0], &c, 1);
        locked_ = c == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }
    void release()
    {
        if (pid_ <= 0)
            return;
        char c = 'r';
        (void)!write(release_[1], &c, 1);
        waitpid(pid_, nullptr, 0);
        close(release_[0]);
        close(release_[1]);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool locked_ = false;
};

// Offers the waiting writes until they are committed (the retry is rate-limited).
bool flushWithin(prefs::Store& store, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!store.flushPending()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class PrefsFaultTest : public prefs::testing::StoreFolderTest {
protected:
    PrefsFaultTest() : StoreFolderTest("ty_prefs_faults") {}
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        fs::permissions(dir, fs::perms::all); // the unprivileged child writes here too
    }

    void makeStore(int coins)
    {
        prefs::Store store(file);
        ASSERT_TRUE(store.setInt("TotalCoins", coins));
        ASSERT_TRUE(store.setString("TruckName", "Big Red"));
    }

    bool anyNamed(std::string_view part) const
    {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(part) != std::string::npos)
                return true;
        return false;
    }
};

// Each makes a store of ours that reads but refuses writes.
struct Unwritable {
    const char* name;
    std::function<void(const fs::path&)> spoil;
};

TEST_F(PrefsFaultTest, AStoreThatCannotBeWrittenIsLeftUntouchedAndItsValuesGoOnBesideIt)
{
    const std::vector<Unwritable> cases{
        {"read-only file",
         [](const fs::path& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"header asks for a newer writer",
         [](const fs::path& f) {
             std::string bytes = readFile(f);
             bytes[18] = 3; // the file format's write version
             writeFile(f, bytes);
         }},
        {"newer layout with a required column", [](const fs::path& f) {
             sql(f, "CREATE TABLE p2(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, owner TEXT NOT NULL)"
                    " WITHOUT ROWID; INSERT INTO p2 SELECT key, kind, value, 'me' FROM prefs; DROP TABLE prefs;"
                    " ALTER TABLE p2 RENAME TO prefs; PRAGMA user_version=2;");
         }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);
        makeStore(40);
        c.spoil(file);
        const std::string original = readFile(file);
        withoutRoot([&] {
            {
                prefs::Store store(file);
                EXPECT_TRUE(store.persistent());
                EXPECT_EQ(store.getInt("TotalCoins"), 40);
                EXPECT_EQ(store.getString("TruckName"), "Big Red");
                EXPECT_TRUE(store.setInt("TotalCoins", 41));
                EXPECT_NE(store.writtenTo(), file);
                EXPECT_NE(logged.find("left it untouched"), std::string::npos) << logged;
            }
            prefs::Store again(file); // the next start goes on where this one stopped
            EXPECT_EQ(again.getInt("TotalCoins"), 41);
            EXPECT_TRUE(again.setInt("TotalCoins", 42));
        });
        EXPECT_EQ(readFile(file), original);
        EXPECT_FALSE(anyNamed("damaged"));
        EXPECT_TRUE(fs::exists(dir / "prefs.writable.sqlite"));
    }
}

TEST_F(PrefsFaultTest, CarriedValuesGoBackOnceTheFileTakesWritesAgain)
{
    makeStore(10);
    std::string bytes = readFile(file);
    bytes[18] = 3;
    writeFile(file, bytes);
    {
        prefs::Store store(file);
        ASSERT_TRUE(store.setInt("TotalCoins", 15));
    }
    bytes[18] = 2; // a version that writes it again
    writeFile(file, bytes);
    {
        prefs::Store store(file);
        EXPECT_EQ(store.writtenTo(), file);
        EXPECT_EQ(store.getInt("TotalCoins"), 15);
    }
    EXPECT_EQ(coinsInFile(file), 15);
    EXPECT_FALSE(fs::exists(dir / "prefs.writable.sqlite"));
    EXPECT_TRUE(anyNamed("carried-back")) << logged;
}

TEST_F(PrefsFaultTest, WritesWaitWithoutHoldingTheFrameWhileAnotherProcessHoldsTheLock)
{
    makeStore(0);
    prefs::Store store(file);
    LockHolder holder(file);
    ASSERT_TRUE(holder.locked());
    for (int coin = 1; coin <= 20; ++coin) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(store.setInt("TotalCoins", store.getInt("TotalCoins") + 1)) << "kept in its journal";
        // Far from the 2 s a lock used to cost each coin; loose, for a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
        EXPECT_EQ(store.getInt("TotalCoins"), coin); // the screen and the store agree at once
    }
    EXPECT_TRUE(store.deleteKey("TruckName"));
    EXPECT_FALSE(store.hasKey("TruckName"));
    EXPECT_GT(store.pendingWrites(), 0u);
    EXPECT_EQ(coinsInFile(file), 0);
    EXPECT_FALSE(store.flushPending());

    holder.release();
    ASSERT_TRUE(flushWithin(store, std::chrono::seconds(5))) << logged;
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(coinsInFile(file), 20);
    EXPECT_FALSE(fs::exists(file.string() + ".pending"));
    prefs::Store reopened(file);
    EXPECT_FALSE(reopened.hasKey("TruckName"));
}

TEST_F(PrefsFaultTest, WaitingWritesSurviveAKillAndAreSavedByTheNextStart)
{
    makeStore(5);
    LockHolder holder(file);
    ASSERT_TRUE(holder.locked());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new prefs::Store(file); // dies holding it
        bool kept = true;
        for (int i = 0; i < 10; ++i)
            kept = store->setInt("TotalCoins", store->getInt("TotalCoins") + 1) && kept;
        kept = store->deleteAll() && kept;
        kept = store->setInt("TotalCoins", 99) && kept;
        if (!kept)
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    {
        prefs::Store store(file); // still locked: the journal's values are read back
        EXPECT_EQ(store.getInt("TotalCoins"), 99);
        EXPECT_FALSE(store.hasKey("TruckName"));
    }
    holder.release();
    {
        prefs::Store store(file);
        EXPECT_EQ(store.pendingWrites(), 0u);
        EXPECT_EQ(store.getInt("TotalCoins"), 99);
        EXPECT_FALSE(store.hasKey("TruckName"));
    }
    EXPECT_EQ(coinsInFile(file), 99);
}

// A batch that meets the lock waits whole in the journal, survives a kill whole and reaches the file whole.
TEST_F(PrefsFaultTest, ABatchThatMustWaitIsKeptWholeAcrossAKill)
{
    makeStore(5);
    {
        prefs::Store store(file);
        store.setString("level", "1110");
        store.setInt("Grade", 2);
    }
    LockHolder holder(file);
    ASSERT_TRUE(holder.locked());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new prefs::Store(file); // dies holding it
        prefs::Batch reset;
        reset.deleteKey("Grade").deleteKey("level").setInt("Resets", 1);
        const bool kept = store->commit(reset) && store->pendingWrites() == 3 && !store->hasKey("Grade") &&
                          !store->hasKey("level") && store->getInt("Resets") == 1;
        prefs::Batch after; // queued behind the waiting batch, so the order holds
        after.setInt("Grade", 0).setInt("TotalCoins", 6);
        if (!kept || !store->commit(after) || store->getInt("Grade", -1) != 0)
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(coinsInFile(file), 5) << "nothing reached the locked file";
    {
        prefs::Store store(file); // still locked: the journal's values are read back
        EXPECT_EQ(store.getInt("Grade", -1), 0);
        EXPECT_FALSE(store.hasKey("level"));
        EXPECT_EQ(store.getInt("Resets"), 1);
        EXPECT_EQ(store.getInt("TotalCoins"), 6);
    }
    holder.release();
    {
        prefs::Store store(file);
        EXPECT_EQ(store.pendingWrites(), 0u);
        EXPECT_FALSE(store.hasKey("level"));
        EXPECT_EQ(store.getInt("Resets"), 1);
        EXPECT_EQ(store.getString("TruckName"), "Big Red");
    }
    EXPECT_EQ(coinsInFile(file), 6);
    EXPECT_FALSE(fs::exists(file.string() + ".pending"));
}

// A disk that fills up in the middle of a level: a small tmpfs of our own in a private mount namespace.
TEST_F(PrefsFaultTest, ADiskFullKeepsEveryCoinAndSavesThemOnceThereIsRoom)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
            _exit(77);
        makeStore(0);
        prefs::Store store(file);
        {
            // Fill what is left of the disk.
            const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
            const std::string block(4096, 'x');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
        }
        for (int coin = 1; coin <= 51; ++coin) {
            store.setString("Picture" + std::to_string(coin % 3), std::string(8192, 'p')); // new pages
            store.setInt("TotalCoins", store.getInt("TotalCoins") + 1);
        }
        EXPECT_EQ(store.getInt("TotalCoins"), 51);
        EXPECT_GT(store.pendingWrites(), 0u) << "the disk never filled; the test proved nothing";
        fs::remove(dir / "filler");
        EXPECT_TRUE(flushWithin(store, std::chrono::seconds(5))) << logged;
        EXPECT_EQ(coinsInFile(file), 51);
        umount(dir.c_str());
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace here for a small disk";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(PrefsFaultTest, AFileWeMayNotReadIsLeftAlone)
{
    makeStore(300);
    fs::permissions(file, fs::perms::owner_write); // no read for anyone but root
    const std::string original = readFile(file);
    withoutRoot([&] {
        prefs::Store store(file);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(store.setInt("TotalCoins", 1)); // the session goes on in memory
        EXPECT_EQ(store.getInt("TotalCoins"), 1);
        EXPECT_NE(logged.find("cannot be read"), std::string::npos) << logged;
    });
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(readFile(file), original);
    EXPECT_FALSE(anyNamed("damaged"));
    EXPECT_EQ(coinsInFile(file), 300);
}

// The file could be read but not written, its values went on beside it; now it may not even be read: the
// child still sees the progress carried beside, and the file is left alone.
TEST_F(PrefsFaultTest, AFileWeMayNoLongerReadGoesOnWithTheValuesCarriedOutOfItEarlier)
{
    makeStore(40);
    std::string bytes = readFile(file);
    bytes[18] = 3;
    writeFile(file, bytes);
    {
        prefs::Store store(file);
        ASSERT_TRUE(store.setInt("TotalCoins", 55));
        ASSERT_EQ(store.writtenTo(), dir / "prefs.writable.sqlite");
    }
    fs::permissions(dir / "prefs.writable.sqlite", fs::perms::all);
    fs::permissions(file, fs::perms::owner_write);
    withoutRoot([&] {
        prefs::Store store(file);
        EXPECT_TRUE(store.persistent()) << logged;
        EXPECT_EQ(store.getInt("TotalCoins"), 55) << logged;
        EXPECT_TRUE(store.setInt("TotalCoins", 56));
        EXPECT_NE(logged.find("cannot be read"), std::string::npos) << logged;
    });
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_FALSE(anyNamed("damaged"));
    prefs::Store again(dir / "prefs.writable.sqlite");
    EXPECT_EQ(again.getInt("TotalCoins"), 56);
}

TEST_F(PrefsFaultTest, UnknownLayoutsAreMovedAsideWithTheirValuesCarried)
{
    const std::vector<std::pair<const char*, std::string>> layouts{
        {"a table without its unique key", "CREATE TABLE prefs(key TEXT, kind INTEGER, value);"
                                           " INSERT INTO prefs VALUES('TotalCoins', 1, 9);"},
        {"a view", "CREATE TABLE data(key TEXT, kind INTEGER, value); INSERT INTO data VALUES('TotalCoins', 1, 9);"
                   " CREATE VIEW prefs AS SELECT key, kind, value FROM data;"}};
    for (const auto& [name, schema] : layouts) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        sql(file, schema + "PRAGMA application_id=" + std::to_string(0x54595046) + "; PRAGMA user_version=1;");
        {
            prefs::Store store(file);
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.getInt("TotalCoins"), 9);
            EXPECT_TRUE(store.setInt("TotalCoins", 10));
        }
        EXPECT_TRUE(anyNamed("damaged")) << logged;
        prefs::Store reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 10);
    }
}

// Writes kept in the journal while the file was locked, then the file turned unwritable before the next
// start: they go on in the store beside it with the rest, none is lost.
TEST_F(PrefsFaultTest, WritesWaitingForAFileThatTurnedUnwritableGoOnBesideIt)
{
    makeStore(5);
    LockHolder holder(file);
    ASSERT_TRUE(holder.locked());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new prefs::Store(file); // dies holding it
        for (int i = 0; i < 10; ++i)
            store->setInt("TotalCoins", store->getInt("TotalCoins") + 1);
        if (store->pendingWrites() == 0)
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    holder.release();
    ASSERT_TRUE(fs::exists(file.string() + ".pending"));
    std::string bytes = readFile(file);
    bytes[18] = 3; // a newer writer's file from here on
    writeFile(file, bytes);
    {
        prefs::Store store(file);
        EXPECT_EQ(store.writtenTo(), dir / "prefs.writable.sqlite") << logged;
        EXPECT_EQ(store.getInt("TotalCoins"), 15) << logged;
        EXPECT_EQ(store.getString("TruckName"), "Big Red");
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    EXPECT_FALSE(fs::exists(file.string() + ".pending")) << "replayed twice, it would undo later coins";
    EXPECT_EQ(readFile(file), bytes);
    prefs::Store again(file);
    EXPECT_EQ(again.getInt("TotalCoins"), 15);
}

// A newer version's layout that takes the probe's int but refuses another value (its own check): that
// value and every later one go on in the store beside, the file keeps what it had.
TEST_F(PrefsFaultTest, ANewerLayoutThatRefusesAValueSendsTheStoreBeside)
{
    makeStore(40);
    sql(file, "CREATE TABLE p2(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
              " value CHECK(typeof(value) <> 'real')) WITHOUT ROWID; INSERT INTO p2 SELECT * FROM prefs;"
              " DROP TABLE prefs; ALTER TABLE p2 RENAME TO prefs; PRAGMA user_version=2;");
    {
        prefs::Store store(file);
        ASSERT_EQ(store.writtenTo(), file) << "it takes writes as far as the opening can tell";
        EXPECT_TRUE(store.setInt("TotalCoins", 41));
        EXPECT_TRUE(store.setFloat("Volume", 0.5f)) << logged;
        EXPECT_EQ(store.getFloat("Volume"), 0.5f);
        EXPECT_EQ(store.writtenTo(), dir / "prefs.writable.sqlite");
        EXPECT_TRUE(store.setInt("TotalCoins", 42));
        EXPECT_EQ(store.getString("TruckName"), "Big Red");
        EXPECT_NE(logged.find("left it as it is and carried its"), std::string::npos) << logged;
    }
    EXPECT_EQ(coinsInFile(file), 41);
    EXPECT_FALSE(anyNamed("damaged"));
    prefs::Store again(file); // the values cannot go back while the file refuses one of them
    EXPECT_EQ(again.getInt("TotalCoins"), 42) << logged;
    EXPECT_EQ(again.getFloat("Volume"), 0.5f);
}

// Another process that keeps the file to itself (its exclusive locking mode) as the game starts: the
// game waits a moment for it rather than starting from nothing and saving nothing all session.
TEST_F(PrefsFaultTest, AProcessHoldingTheFileAtStartIsWaitedForBriefly)
{
    makeStore(300);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; DELETE FROM prefs WHERE 0;",
                                    nullptr, nullptr, nullptr);
        const char c = rc == SQLITE_OK ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        usleep(300 * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char c = 0;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(c, 'y');
    {
        prefs::Store store(file);
        EXPECT_TRUE(store.persistent()) << logged;
        EXPECT_EQ(store.getInt("TotalCoins"), 300);
        EXPECT_TRUE(store.setInt("TotalCoins", 301));
    }
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(coinsInFile(file), 301);
}

// A disk already full when the game starts (no room for the index SQLite shares between processes): the
// stored coins still show, and the new ones are saved once there is room. Two ways to fill it: a small
// tmpfs of our own (needs a private mount namespace), and a file-size limit (works anywhere).
TEST_F(PrefsFaultTest, ADiskFullAtStartStillShowsTheCoinsAndSavesNewOnesOnceThereIsRoom)
{
    struct Full {
        const char* name;
        std::function<bool(const fs::path&)> fill; // false: cannot be made here
        std::function<void(const fs::path&)> free;
    };
    const std::vector<Full> ways{
        {"small tmpfs",
         [](const fs::path& d) {
             if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount("tmpfs", d.c_str(), "tmpfs", 0, "size=512k") != 0)
                 return false;
             {
                 prefs::Store created(d / "prefs.sqlite");
                 created.setInt("TotalCoins", 300);
             }
             const int fd = ::open((d / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
             const std::string block(4096, 'x');
             while (::write(fd, block.data(), block.size()) > 0) {
             }
             ::close(fd);
             return true;
         },
         [](const fs::path& d) { fs::remove(d / "filler"); }},
        {"file-size limit",
         [](const fs::path& d) {
             {
                 prefs::Store created(d / "prefs.sqlite");
                 created.setInt("TotalCoins", 300);
             }
             signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 12 * 1024; // below the 32 KiB shared index, above the 8 KiB store
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [](const fs::path&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
         }}};
    for (const Full& way : ways) {
        SCOPED_TRACE(way.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!way.fill(dir))
                _exit(77);
            {
                prefs::Store store(file);
                EXPECT_TRUE(store.persistent()) << logged;
                EXPECT_EQ(store.getInt("TotalCoins"), 300) << logged;
                for (int coin = 1; coin <= 20; ++coin) {
                    store.setString("Picture", std::string(4096 + coin, 'p'));
                    store.setInt("TotalCoins", store.getInt("TotalCoins") + 1);
                }
                EXPECT_EQ(store.getInt("TotalCoins"), 320);
                EXPECT_GT(store.pendingWrites(), 0u) << "the disk never filled; the test proved nothing";
                way.free(dir);
                EXPECT_TRUE(flushWithin(store, std::chrono::seconds(5))) << logged;
            }
            EXPECT_EQ(coinsInFile(file), 320) << logged;
            umount(dir.c_str());
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
            std::printf("[ SKIPPED  ] %s: cannot be made here\n", way.name);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

} // namespace
