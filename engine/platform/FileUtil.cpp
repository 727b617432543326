/*
 * Reads and replaces whole files through POSIX calls and std::filesystem, reporting failures in
 * the log and the return value. A write fills a temporary file beside the target, flushes it and
 * then renames it into place, in that order, so the target's name never refers to partly written
 * data. KeepBadCopy moves an unusable file aside before a new one is written over it.
 */
#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// write() may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated. err is set only on failure.
bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// After the rename the folder entry itself must reach the disk too; best effort, since
// some file systems refuse fsync on a folder.
void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

bool FileUtil::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) {
        Debug::LogError("Could not write '" + path.string() + "': " + what);
        return false;
    };
    // A path ending in a slash, such as "saves/", has no file name.
    if (path.empty() || !path.has_filename()) return fail("not a file path");

    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder (" + ec.message() + ")");
    }

    // Process id and counter keep simultaneous writes apart: "save.json" might use
    // ".save.json.1234-0.tmp". The file sits in the target's folder because rename cannot cross
    // file systems.
    static std::atomic<unsigned> counter{0};
    const fs::path temp = folder / ("." + path.filename().string() + "." +
                                    std::to_string(::getpid()) + "-" +
                                    std::to_string(counter++) + ".tmp");

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create a temporary file (" + ErrnoText(errno) + ")");

    // Keep the permissions of the file being replaced.
    struct stat old {};
    // fchmod ignores the umask, so the old bits carry over exactly. A new file keeps 0644 less the
    // umask.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Saved at the failing step, because the close and unlink that follow can change errno.
    int err = 0;
    const char* failedStep = nullptr;
    if (!WriteAll(fd, bytes, err)) {
        failedStep = "write";
    } else if (::fsync(fd) != 0) {
        err = errno;
        failedStep = "flush";
    }
    // Closes even after a failure, to release the descriptor, but does not replace an earlier
    // error.
    if (::close(fd) != 0 && !failedStep) {
        err = errno;
        failedStep = "close";
    }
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

std::optional<std::string> FileUtil::ReadFile(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    // Tested before ec, which may also be set for a missing file.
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
    // An empty file inserts nothing and sets out's failbit, but the result is still an empty
    // string, distinct from the nullopt of a missing file.
    out << in.rdbuf();
    if (in.bad()) {
        Debug::LogError("Could not read '" + path.string() + "': read error");
        return std::nullopt;
    }
    return std::move(out).str();
}

fs::path FileUtil::BadCopyPath(const fs::path& path) {
    fs::path bad = path;
    // Appends to the full name: "save.json" becomes "save.json.bad", keeping the extension.
    bad += ".bad";
    return bad;
}

bool FileUtil::KeepBadCopy(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target still counts as
    // present.
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    const fs::path bad = BadCopyPath(path);
    fs::rename(path, bad, ec);
    if (ec) {
        // A rename can only fail here for odd reasons (the .bad name is a folder, ...);
        // a copy still keeps the data.
        std::error_code copyEc;
        // Unlike the rename, this leaves the original in place, and the result is still true.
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
