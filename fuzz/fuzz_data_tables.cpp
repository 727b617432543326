// Every JSON data table through the game's own reader. Input: the table's resource path on
// the first line ("Stadiums/Stadium_001"), its text after; the text stands in for that file
// of data/ while content::DataTables reads it. Seeds: the shipped tables.
#include <cstddef>
#include <cstdint>

#include "content/data/DataTables.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const auto [resource, text] = fuzz::SplitFirstLine(data, size);
    const std::string file = resource + ".json";
    if (!fuzz::IsShippedFile(file)) return -1;  // not a table: keep it out of the corpus
    const content::DataTables::Table* table = content::DataTables::Find(resource);
    if (!table) return -1;
    const fuzz::ReplacedFile replaced(file, text);
    table->read(resource);
    return 0;
}
