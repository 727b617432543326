// UTF-8 reading shared by text layout and text fields.
#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Next code point of UTF-8 text at `i` (advanced past it); malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace engine
