// The date parser: culture texts (en-US, pl-PL) and ISO 8601, as saves and the server give
// them. A date that parses is written in ISO 8601 and must read back to the same second.
// Input: the text. Seeds: fuzz/seeds/date.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/core/DateTimeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::optional<DateTime> parsed :
         {DateTimeParser::Parse(text, DateCulture::EnUS), DateTimeParser::Parse(text, DateCulture::PlPL),
          DateTimeParser::ParseIso8601(text)}) {
        if (!parsed) continue;
        (void)DateTimeParser::ToTm(*parsed);
        const std::string iso = DateTimeParser::FormatIso8601(*parsed);
        const std::optional<DateTime> back = DateTimeParser::ParseIso8601(iso);
        fuzz::Check(back.has_value(), "a formatted date does not parse");
        fuzz::Check(std::chrono::floor<std::chrono::seconds>(*back) ==
                        std::chrono::floor<std::chrono::seconds>(*parsed),
                    "a formatted date parses to another time");
    }
    return 0;
}
