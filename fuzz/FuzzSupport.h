// Shared by the libFuzzer targets: one quiet engine for the whole run, a private copy of
// data/ whose files an input may replace for one call, and small input helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

// The run's engine (null backends, a temporary save folder) with the resources read from a
// copy of data/; made on first use. The console log is off: readers log every refusal.
void Init();

// Writes `text` over the copy's file `relativePath` ("Stadiums/Stadium_001.json") for as long
// as it lives, then puts the shipped file back, and forgets the cached data assets.
class ReplacedFile {
public:
    ReplacedFile(const std::string& relativePath, std::string_view text);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    std::filesystem::path path_;
    std::string original_;
};

// Whether data/ holds that file (relative path with its extension).
bool IsShippedFile(const std::string& relativePath);

// The first line of the input (a resource path or a kind) and the rest.
std::pair<std::string, std::string_view> SplitFirstLine(const uint8_t* data, size_t size);

// Stops the run with a finding when `ok` is false (libFuzzer keeps the input).
void Check(bool ok, const char* what);

}  // namespace fuzz
