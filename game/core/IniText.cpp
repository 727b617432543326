/*
 * Prepares inih's global line settings before the first reader is built, then parses the text held
 * in memory.
 */
#include "game/core/IniText.h"

#include <ini.h>

namespace {

void ConfigureOnce() {
    static const bool configured = [] {
        ini_use_stack = false;
        ini_allow_realloc = false;
        // With growth switched off the buffer keeps its initial size, so this must equal the full
        // limit.
        ini_initial_alloc = static_cast<int>(IniText::MaxLineBytes);
        ini_max_line = static_cast<int>(IniText::MaxLineBytes);
        return true;
    }();
    (void)configured;
}

}  // namespace

std::unique_ptr<INIReader> IniText::Open(std::string_view text) {
    ConfigureOnce();
    return std::make_unique<INIReader>(text.data(), text.size());
}
