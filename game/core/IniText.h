// INI text assets (language files, skill tables, statistics, countries) parsed with inih's
// INIReader. inih's line buffer is global state; Open sets it once so that lines may be up to
// MaxLineBytes long (the library's own default cuts lines at 199 bytes, too short for texts).
// Other rules stay the library's: "key = value" with surrounding white space trimmed,
// ";" or "#" at the start of a line and " ;" inside a value begin comments.
#pragma once
#include <INIReader.h>

#include <cstddef>
#include <memory>
#include <string_view>

struct IniText {
    static constexpr std::size_t MaxLineBytes = 8192;

    // Never null. ParseError() is 0, or the first line that could not be read (later lines
    // are still read).
    static std::unique_ptr<INIReader> Open(std::string_view text);
};
