// UTF-8 reading shared by text layout and text fields.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Next code point of UTF-8 text at `i` (advanced past it); malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i);
// Appends one code point as UTF-8 (surrogates and values past U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
