// An inclusive range of code points, used by the nickname check to list allowed characters.
#pragma once

struct UnicodeCharactersRange {
    int startRange = 0;
    int endRange = 0;

    constexpr UnicodeCharactersRange(int start, int end) : startRange(start), endRange(end) {}
    constexpr bool Contains(int codePoint) const {
        return codePoint >= startRange && codePoint <= endRange;
    }
};
