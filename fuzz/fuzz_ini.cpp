// The INI tables (statistics, skills, countries, settings) through the game's readers, and
// the checked number reads on every value. Input: the resource path on the first line
// ("Skills/Body"), the text after. Seeds: the shipped tables.
#include <INIReader.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/data/DataTables.h"
#include "game/core/IniNumbers.h"
#include "game/core/IniText.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Every "key = value" of every "[section]" as the reader sees it, read as the tables read
// numbers.
void ReadEveryValue(std::string_view text) {
    const auto reader = IniText::Open(text);
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > 1 && line.front() == '[') {
            section = std::string(line.substr(1, line.find(']') - 1));
        } else if (auto eq = line.find('='); eq != std::string_view::npos) {
            std::string key(line.substr(0, eq));
            while (!key.empty() && key.back() == ' ') key.pop_back();
            (void)IniNumbers::GetFloat(*reader, section, key, 0.0f, {-1e6f, 1e6f});
            (void)IniNumbers::GetInt32(*reader, section, key, 0, {-1000000, 1000000});
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const auto [resource, text] = fuzz::SplitFirstLine(data, size);
    const std::string file = resource + ".ini";
    if (resource.starts_with("Languages/") || !fuzz::IsShippedFile(file)) return -1;
    const content::DataTables::Table* table = content::DataTables::Find(resource);
    if (!table) return -1;
    ReadEveryValue(text);
    const fuzz::ReplacedFile replaced(file, text);
    table->read(resource);
    return 0;
}
