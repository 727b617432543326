/*
 * Checks file writing, reading and clean-up against a real folder of a fresh World, with the
 * World's log as the second witness. Writes are judged by the file's bytes and by what else is
 * left in the folder, so a stray temporary fails a test even when the content is right. Failures
 * are provoked through the operating system: size limits, permissions, links and pids of exited
 * processes. Some of that state belongs to the whole process, so it is put back before the
 * assertions that could end a test early.
 */
#include "engine/platform/FileUtil.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Names come back as a set because directory_iterator gives no fixed order. Dot files and links
// are listed too, so hidden temporaries show up.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on. The folder must already exist.
void Put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(FileUtilTest, AtomicWriteReplacesContentAndLeavesNoTempFile) {
    engine::testing::World world;
    const fs::path file = world.dataDir() / "save" / "slot.dat";  // folder created on demand

    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "first version, longer than the second"));
    // The explicit length 12 (6 + 1 + 5) carries the zero byte; built from the literal alone, the
    // string would stop after "second". Being shorter than the first text, it also shows that no
    // old tail remains.
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, std::string("second\0bytes", 12)));

    EXPECT_EQ(FileUtil::ReadFile(file), std::string("second\0bytes", 12));
    EXPECT_EQ(Listing(file.parent_path()), std::set<std::string>{"slot.dat"});
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST(FileUtilTest, ReplacedFileKeepsItsPermissions) {
    engine::testing::World world;
    const fs::path file = world.dataDir() / "private.dat";
    Put(file, "old");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Each case breaks one step of the write; the old state must survive with no temp file.
struct FailedWriteCase {
    const char* name;
    // Prepares the failure inside `dir` (which already holds "target" = "old content") and
    // returns the path to write; returns empty to skip (the case cannot fail as this user).
    std::function<fs::path(const fs::path& dir)> arrange;
    // Takes back what `arrange` changed. It also runs for a skipped case, because `arrange` may
    // have changed the folder before finding out that it cannot fail.
    std::function<void(const fs::path& dir)> undo;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter
// instead of its raw bytes.
void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class FileUtilFailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FileUtilFailedWrite, ReportsFailureAndKeepsTheOldFile) {
    engine::testing::World world;
    const fs::path dir = world.dataDir() / "out";
    fs::create_directories(dir);
    Put(dir / "target", "old content");

    const fs::path path = GetParam().arrange(dir);
    // Taken after `arrange`, so that what the case itself creates, such as "taken", counts as the
    // old state.
    const auto before = Listing(dir);
    if (path.empty()) {
        GetParam().undo(dir);
        GTEST_SKIP() << "this case cannot fail for the current user";
    }
    // 64 KiB is sixteen times the 4096-byte limit of the disk-full case, so the write cannot
    // finish under it.
    const bool ok = FileUtil::WriteFileAtomic(path, std::string(64 * 1024, 'n'));
    // Undone before any check, since the size limit holds for every file this process writes.
    GetParam().undo(dir);

    EXPECT_FALSE(ok);
    EXPECT_EQ(FileUtil::ReadFile(dir / "target"), "old content");
    EXPECT_EQ(Listing(dir), before) << "no temporary file may be left behind";
    EXPECT_TRUE(world.log().ContainsSubstring("Could not write '" + path.string() + "'"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileUtilFailedWrite,
    ::testing::Values(
        FailedWriteCase{
            "DiskFullMidWrite",
            [](const fs::path& dir) {
                // A file size limit makes write() fail part-way, as a full disk would.
                std::signal(SIGXFSZ, SIG_IGN);
                // Only the soft limit drops. The hard one stays unlimited so that the undo step
                // can raise the soft one again without privilege. The signal is ignored first
                // because its default action would end the process instead of letting write()
                // return an error.
                rlimit lim{4096, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &lim);
                return dir / "target";
            },
            [](const fs::path&) {
                // The limit goes up before the signal gets its default action back, so there is no
                // moment when a long write could kill the process.
                rlimit lim{RLIM_INFINITY, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &lim);
                std::signal(SIGXFSZ, SIG_DFL);
            }},
        FailedWriteCase{"UnwritableFolder",
                        [](const fs::path& dir) {
                            ::chmod(dir.c_str(), 0555);
                            // root writes anyway
                            return ::access(dir.c_str(), W_OK) == 0 ? fs::path() : dir / "target";
                        },
                        [](const fs::path& dir) { ::chmod(dir.c_str(), 0755); }},
        FailedWriteCase{"TargetIsAFolder",
                        [](const fs::path& dir) {
                            fs::create_directories(dir / "taken");
                            // An entry inside means the folder cannot be taken away by a plain
                            // remove, which only works on empty ones.
                            Put(dir / "taken" / "inside", "x");
                            return dir / "taken";
                        },
                        [](const fs::path&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pid no process has: a child that has already exited.
pid_t DeadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited from the test program.
    if (child == 0) ::_exit(0);
    // Waiting reaps the child. Until then it would be a zombie, and its pid would still exist.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The first call gives 0xabcdef; the second finds calls at 1, raises it to 2 and gives 0x123458,
// the third 0x123459. The count lasts as long as the process, so the planted value comes out once.
uint64_t PlantedThenFresh() {
    static uint64_t calls = 0;
    return calls++ == 0 ? 0xabcdefULL : 0x123456ULL + calls;
}

TEST(FileUtilTest, APlantedLinkNeverRedirectsTheWrite) {
    engine::testing::World world;
    const fs::path dir = world.dataDir();
    const fs::path victim = dir / "victim.txt";
    Put(victim, "not yours");

    // A link where the next temporary file would be made: that name is refused, another used.
    FileUtil::SetTemporarySuffixSourceForTests(&PlantedThenFresh);
    // Must equal the writer's own temporary name to the last character, here ending in
    // 0000000000abcdef.tmp; otherwise the write would never meet the link.
    const std::string planted = fmt::format(".userPreferences.dat.{}.{:016x}.tmp", ::getpid(), 0xabcdefULL);
    fs::create_symlink(victim, dir / planted);
    const bool ok = FileUtil::WriteFileAtomic(dir / "userPreferences.dat", "the save");
    // Reset before the first ASSERT, which returns from the test and would leave the source in
    // place for later ones.
    FileUtil::SetTemporarySuffixSourceForTests(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(FileUtil::ReadFile(victim), "not yours");
    EXPECT_EQ(FileUtil::ReadFile(dir / "userPreferences.dat"), "the save");
    EXPECT_TRUE(fs::is_symlink(dir / planted));

    // A link in place of the save itself is replaced by the file, its target left alone.
    fs::create_symlink(victim, dir / "PlayerPrefs.json");
    ASSERT_TRUE(FileUtil::WriteFileAtomic(dir / "PlayerPrefs.json", "{}"));
    EXPECT_FALSE(fs::is_symlink(dir / "PlayerPrefs.json"));
    EXPECT_EQ(FileUtil::ReadFile(dir / "PlayerPrefs.json"), "{}");
    EXPECT_EQ(FileUtil::ReadFile(victim), "not yours");
}

TEST(FileUtilTest, StaleTemporariesOfDeadWritersAreRemovedAndNothingElse) {
    engine::testing::World world;
    const fs::path dir = world.dataDir() / "tidy";
    fs::create_directories(dir);
    const pid_t dead = DeadPid();
    const std::string d = std::to_string(dead);
    const std::set<std::string> stale = {
        ".userPreferences.dat." + d + ".00000000deadbeef.tmp",
        ".pgrs_Levels.bin." + d + "-3.tmp",  // the older pattern, as 500 kills once left
        ".ai_dat.dat." + std::to_string(::getpid()) + ".0123456789abcdef.tmp",  // our own, from before
    };
    // Each name misses one condition: no leading dot, no pid, a living pid, a pid that is not a
    // number, or no file name before the pid. The short suffix 00ab is not what spares the last
    // two, since 00aa on the link below is accepted.
    const std::set<std::string> kept = {
        "userPreferences.dat",
        "notes.tmp",
        ".userPreferences.dat.tmp",
        ".userPreferences.dat.1.0000000000000001.tmp",  // pid 1 is running: a live writer's
        ".userPreferences.dat.x1.00ab.tmp",
        ".." + d + ".00ab.tmp",
    };
    for (const auto& n : stale) Put(dir / n, "half");
    for (const auto& n : kept) Put(dir / n, "keep");
    Put(dir / "victim", "target");
    fs::create_symlink(dir / "victim", dir / (".RecordsManager.dat." + d + ".00aa.tmp"));
    for (const auto& n : stale) EXPECT_TRUE(FileUtil::IsTemporaryName(n)) << n;

    // Three stale files and the link make 4. The link itself goes, while the "victim" it points to
    // stays.
    EXPECT_EQ(FileUtil::RemoveStaleTemporaries(dir), 4);
    std::set<std::string> left = kept;
    left.insert("victim");
    EXPECT_EQ(Listing(dir), left);
    EXPECT_EQ(FileUtil::ReadFile(dir / "victim"), "target");
    EXPECT_TRUE(world.log().ContainsSubstring("Removed 4 temporary file(s) of interrupted writes"));
}

TEST(FileUtilTest, TheDataFolderIsTidiedTheFirstTimeItIsAskedFor) {
    engine::testing::World world;
    const fs::path dir = world.dataDir() / "player";
    fs::create_directories(dir);
    const std::string leftover = ".userPreferences.dat." + std::to_string(DeadPid()) + ".0000000000000abc.tmp";
    // The leftover has to be there before the path is first asked for, as that request is expected
    // to tidy the folder.
    Put(dir / leftover, "half a save");
    Application::SetPersistentDataPath(dir.string());
    EXPECT_EQ(Application::persistentDataPath(), dir.string());
    EXPECT_FALSE(fs::exists(dir / leftover));
}

TEST(FileUtilTest, ReadFileTellsMissingFromUnreadable) {
    engine::testing::World world;
    EXPECT_EQ(FileUtil::ReadFile(world.dataDir() / "absent"), std::nullopt);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << "a missing file is not an error";

    // A folder exists but cannot be read as a file, whatever the user's rights. The result is the
    // same nullopt as for a missing file, so only the log tells them apart.
    EXPECT_EQ(FileUtil::ReadFile(world.dataDir()), std::nullopt);
    EXPECT_TRUE(world.log().ContainsSubstring("Could not read '" + world.dataDir().string()));
}

TEST(FileUtilTest, KeepBadCopyKeepsTheBytesBesideTheName) {
    engine::testing::World world;
    const fs::path file = world.dataDir() / "userPreferences.dat";
    Put(file, "garbled \x01\x02");
    // An earlier bad copy must not block the new one; the newer bytes replace it.
    Put(FileUtil::BadCopyPath(file), "older bad copy");

    ASSERT_TRUE(FileUtil::KeepBadCopy(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(FileUtil::ReadFile(world.dataDir() / "userPreferences.dat.bad"), "garbled \x01\x02");
    EXPECT_TRUE(world.log().ContainsSubstring("userPreferences.dat.bad"));

    EXPECT_FALSE(FileUtil::KeepBadCopy(world.dataDir() / "never-written"));
}

}  // namespace
