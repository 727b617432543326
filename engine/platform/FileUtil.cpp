/*
 * Replaces files whole by writing a temporary file beside the target, flushing it and renaming it
 * over the target; it also reads files whole and sets unusable ones aside. The temporary name
 * carries the writer's process id, which the clean-up reads back to tell a leftover from a write
 * still going on. The name built by the writer and the pattern taken apart by the parser must
 * therefore change together. Reads and writes report failure through the log and their return
 * value.
 */
#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Copied into a string at once, since strerror may reuse its buffer on a later call.
std::string ErrnoText(int err) { return std::strerror(err); }

// Sets err only on failure. Empty input skips the loop and succeeds, which gives an empty file.
bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same write is simply tried
            // again.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // write may take only part of the bytes: if it takes 4 of 10, the next round starts 4
        // further on with 6 left.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// After the rename the folder entry itself must reach the disk too; best effort, since
// some file systems refuse fsync on a folder.
void SyncFolder(const fs::path& folder) {
    // An empty folder means the path was a bare file name, so the entry lives in the current
    // directory.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

// While null, suffixes come from the random device.
uint64_t (*g_suffixSource)() = nullptr;

uint64_t RandomSuffix() {
    if (g_suffixSource) return g_suffixSource();
    thread_local std::random_device device;
    // Two 32-bit draws fill the 64 bits, the first in the upper half: 1 and 2 give
    // 0x0000000100000002. Each thread has its own device, so no lock is needed.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// ".<name>.<pid>.<hex>.tmp", or the older ".<name>.<pid>-<decimal>.tmp": the writer's pid,
// or nullopt when `name` is not a temporary file of ours.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    constexpr std::string_view kEnd = ".tmp";
    // The length check comes first so that the lengths computed below cannot wrap around; ".tmp"
    // alone is too short.
    if (name.size() < 2 + kEnd.size() || name.front() != '.' ||
        name.substr(name.size() - kEnd.size()) != kEnd)
        return std::nullopt;
    std::string_view rest = name.substr(1, name.size() - 1 - kEnd.size());
    // Works from the right because the file name may hold dots itself. From
    // ".save.json.4321.00ff.tmp" the rest is "save.json.4321.00ff", the tail "00ff", the pid text
    // "4321" and the file name "save.json".
    const size_t sep = rest.find_last_of(".-");
    if (sep == std::string_view::npos) return std::nullopt;
    const std::string_view tail = rest.substr(sep + 1);
    // A dot before the tail allows lower-case hex, as the writer prints it; the older dash form
    // takes decimal digits only.
    const bool hexTail = rest[sep] == '.';
    if (tail.empty() || !std::all_of(tail.begin(), tail.end(), [&](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) ||
                   (hexTail && c >= 'a' && c <= 'f');
        }))
        return std::nullopt;
    rest = rest.substr(0, sep);
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;  // no file name part
    const std::string_view pidText = rest.substr(dot + 1);
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // The whole text must be a number that fits, so "12x" is rejected. Zero and negative ids are
    // refused because kill would take them as process groups.
    if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool ProcessRunning(pid_t pid) {
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it does,
    // but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void FileUtil::SetTemporarySuffixSourceForTests(uint64_t (*source)()) { g_suffixSource = source; }

bool FileUtil::IsTemporaryName(std::string_view name) { return TemporaryOwner(name).has_value(); }

bool FileUtil::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) {
        Debug::LogError("Could not write '" + path.string() + "': " + what);
        return false;
    };
    // A path such as "saves/" ends without a file name and is refused.
    if (path.empty() || !path.has_filename()) return fail("not a file path");

    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder (" + ec.message() + ")");
    }

    // O_EXCL refuses any name already taken, a planted link included (and O_NOFOLLOW says
    // so twice); a taken name is simply skipped for a fresh one.
    fs::path temp;
    int fd = -1;
    int openErr = 0;
    // Only a name collision leads to another try; any other error ends the loop. After 16
    // collisions the last error is reported.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary sits in the target's folder because rename cannot cross file systems.
        // TemporaryOwner must be able to parse this format.
        temp = folder / fmt::format(".{}.{}.{:016x}.tmp", path.filename().string(), ::getpid(),
                                    RandomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Saved at once, before another call can change errno.
        openErr = errno;
        if (fd < 0 && openErr != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create a temporary file (" + ErrnoText(openErr) + ")");

    // Keep the permissions of the file being replaced (not of whatever a link points to).
    struct stat old {};
    // The mask drops the file type bits: 0100600 becomes 0600. This comes before any bytes are
    // written, so private contents do not start out under the wider default mode.
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    int err = 0;
    const char* failedStep = nullptr;
    // The flush has to come before the rename; otherwise a crash could leave the final name
    // pointing at data that never reached the disk.
    if (!WriteAll(fd, bytes, err)) {
        failedStep = "write";
    } else if (::fsync(fd) != 0) {
        err = errno;
        failedStep = "flush";
    }
    // Closes after a failed step too, so the descriptor is not leaked, but keeps the first error.
    // Some file systems report a delayed write error only here.
    if (::close(fd) != 0 && !failedStep) {
        err = errno;
        failedStep = "close";
    }
    // rename replaces `path` itself, a link there included: it never writes through one.
    if (!failedStep && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        failedStep = "rename";
    }
    if (failedStep) {
        ::unlink(temp.c_str());
        return fail(std::string(failedStep) + " failed (" + ErrnoText(err) + ")");
    }
    SyncFolder(folder);
    return true;
}

int FileUtil::RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that is missing or cannot be read counts as nothing to remove.
    if (ec) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Files bearing our own pid are removed as leftovers of an earlier process with that
        // number, so this must not overlap with a write into the folder by this process. If
        // another live program has reused a pid, its file stays until a later run.
        const std::optional<pid_t> owner = TemporaryOwner(name);
        if (!owner) continue;
        // Another program of the game's writing into the same folder right now keeps its file.
        if (*owner != ::getpid() && ProcessRunning(*owner)) continue;
        std::error_code typeEc;
        // Does not follow links. A folder that happens to match the pattern is left alone.
        const fs::file_type type = entry.symlink_status(typeEc).type();
        if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;  // a link goes, not its target
    }
    if (removed > 0)
        Debug::LogWarning(fmt::format("Removed {} temporary file(s) of interrupted writes from '{}'",
                                      removed, folder.string()));
    return removed;
}

std::optional<std::string> FileUtil::ReadFile(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    // Tested before ec, because a missing file may set ec as well. A link to a missing target also
    // ends here.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) {
        Debug::LogError("Could not read '" + path.string() + "': " + ec.message());
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        Debug::LogError("Could not read '" + path.string() + "': not a regular file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Could not read '" + path.string() + "': " + ErrnoText(errno));
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file sets the fail bit on out, but the result is still an empty string, not
    // nullopt.
    out << in.rdbuf();
    if (in.bad()) {
        Debug::LogError("Could not read '" + path.string() + "': read error");
        return std::nullopt;
    }
    return std::move(out).str();
}

fs::path FileUtil::BadCopyPath(const fs::path& path) {
    fs::path bad = path;
    // Appends to the name without a separator and keeps the extension: "save.json" becomes
    // "save.json.bad".
    bad += ".bad";
    return bad;
}

bool FileUtil::KeepBadCopy(const fs::path& path) {
    std::error_code ec;
    // Looks at the entry itself, so a link whose target is gone still counts as present.
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    const fs::path bad = BadCopyPath(path);
    fs::rename(path, bad, ec);
    if (ec) {
        // A rename can only fail here for odd reasons (the .bad name is a folder, ...);
        // a copy still keeps the data.
        std::error_code copyEc;
        // After a copy the original also stays at its old path, ready to be replaced by the next
        // write.
        fs::copy_file(path, bad, fs::copy_options::overwrite_existing, copyEc);
        if (copyEc) {
            Debug::LogError("Could not keep the unreadable file '" + path.string() + "' as '" +
                            bad.string() + "': " + copyEc.message());
            return false;
        }
    }
    Debug::LogWarning("Kept the unreadable file '" + path.string() + "' as '" + bad.string() +
                      "'");
    return true;
}

}  // namespace engine
