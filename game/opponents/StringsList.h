// A list of texts kept as a data asset; the bot names lists ("Bots/Names/Story"):
// {"strings": ["Tomasz Nowicki", "Erik Lindqvist", ...]}.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct StringsList {
    std::vector<std::string> strings;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StringsList, strings)
