// The number conventions of the device's culture, taken from its language: the decimal
// separator is "," for the languages that write one (Polish, German, French, ...), else ".".
// Regional variants (de-CH writes ".") are not told apart.
#pragma once
#include <string_view>

struct CultureInfo {
    static char NumberDecimalSeparator();                               // of the device's language
    static char NumberDecimalSeparator(std::string_view languageCode);  // "pl", "en-GB", ...
};
