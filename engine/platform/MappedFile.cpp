#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace engine {

namespace {

size_t PageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        close(fd);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) return nullptr;
    // Pages go back a few at a time: a huge page would keep 2 MB in for one sample's sake.
    madvise(at, size, MADV_NOHUGEPAGE);
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const uint8_t*>(at), size));
}

MappedFile::~MappedFile() {
    munmap(const_cast<uint8_t*>(data_), size_);
}

void MappedFile::Release(size_t offset, size_t length) const {
    // Only pages wholly inside the range: a page shared with a neighbour stays.
    const size_t page = PageSize();
    const size_t end = std::min(size_, offset + length);
    const size_t first = (offset + page - 1) / page * page, last = end / page * page;
    if (first >= last) return;
    madvise(const_cast<uint8_t*>(data_) + first, last - first, MADV_DONTNEED);
}

void MappedFile::Prefetch(size_t offset, size_t length) const {
    const size_t page = PageSize();
    const size_t end = std::min(size_, offset + length);
    const size_t first = offset / page * page;
    if (first >= end) return;
    madvise(const_cast<uint8_t*>(data_) + first, end - first, MADV_WILLNEED);
}

}  // namespace engine
