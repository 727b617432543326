// The conventions of the device's culture, taken from its language: the decimal separator is
// "," for the languages that write one (Polish, German, French, ...), else "."; upper case by
// Unicode's simple case mapping, with the Turkish and Azeri dotted capital I.
// Regional variants (de-CH writes ".") are not told apart.
#pragma once
#include <string>
#include <string_view>

struct CultureInfo {
    static char NumberDecimalSeparator();                               // of the device's language
    static char NumberDecimalSeparator(std::string_view languageCode);  // "pl", "en-GB", ...
    // UTF-8 text in upper case ("łukasz" -> "ŁUKASZ"); characters without a capital stay.
    static std::string ToUpper(std::string_view utf8);                  // device's language
    static std::string ToUpper(std::string_view utf8, std::string_view languageCode);
};
