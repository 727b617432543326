// A list of texts kept as a data asset; the bot names lists ("Bots/Names/Story"):
// {"strings": ["Tomasz Nowicki", "Erik Lindqvist", ...]}.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string>
#include <vector>

struct StringsList {
    std::vector<std::string> strings;
};

DATAREAD_RECORD(StringsList, strings)
