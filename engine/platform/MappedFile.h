// A file mapped read-only into memory. Its pages are read from the file when first touched,
// and pages handed back (Release) leave the process until touched again, when they are read
// again: a long sound played straight from its file keeps only the stretch around the
// playhead in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class MappedFile {
public:
    // nullptr when the file cannot be opened or mapped, or is empty.
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

    // The whole pages inside [offset, offset + length) leave the process's memory; their
    // bytes stay readable (touching them reads them from the file again).
    void Release(size_t offset, size_t length) const;
    // Asks for the pages of [offset, offset + length) to be read ahead of their use.
    void Prefetch(size_t offset, size_t length) const;

private:
    MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    const uint8_t* data_;
    size_t size_;
};

}  // namespace engine
