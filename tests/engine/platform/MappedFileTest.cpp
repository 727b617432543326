// A mapped file reads as the file does, and pages handed back leave the process's memory yet
// read the same when touched again.
#include "engine/platform/MappedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Residency.h"

namespace {

namespace fs = std::filesystem;

TEST(MappedFileTest, ReleasedPagesLeaveMemoryAndReadTheSameAgain) {
    const fs::path path = fs::temp_directory_path() / ("speedway-mapped-" + std::to_string(getpid()) + ".bin");
    constexpr size_t kBytes = 8u << 20;
    std::vector<uint8_t> bytes(kBytes);
    for (size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kBytes);

    auto file = engine::MappedFile::Open(path);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->size(), kBytes);
    unsigned sum = 0;
    for (size_t i = 0; i < kBytes; i += 512) sum += file->data()[i];
    EXPECT_GT(engine::testing::MappedResidentKb(path), 7 * 1024L) << "read through: resident " << sum;

    file->Release(0, kBytes - (1u << 20));  // all but the last megabyte
    EXPECT_LT(engine::testing::MappedResidentKb(path), 2 * 1024L);
    EXPECT_EQ(std::vector<uint8_t>(file->data(), file->data() + kBytes), bytes) << "read again from the file";
    file->Release(100, 10);  // inside one page: nothing goes
    EXPECT_EQ(file->data()[105], bytes[105]);

    EXPECT_EQ(engine::MappedFile::Open(path.string() + ".missing"), nullptr);
    std::ofstream(path.string() + ".empty");
    EXPECT_EQ(engine::MappedFile::Open(path.string() + ".empty"), nullptr);
    fs::remove(path.string() + ".empty");
    file.reset();
    fs::remove(path);
}

}  // namespace
