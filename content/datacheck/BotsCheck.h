// The bot roster under "Bots/":
//  - "Bots/Bot_NN.json": readable by the game; a positive aiID unique in the roster; a boost
//    chance 0 to 1; known skill types, each once, at levels 0 up to the skill table's count.
//  - "Bots/Lists/*.json": a readable wardrobe and at least three existing bots; every list a
//    career level or a mode names exists; along the career (levels in id order) a list's mean
//    skill level never falls below the previous level's.
//  - "Bots/Wardrobes/*.json": setsProbability 0 to 100; every name a catalogue skin of the
//    list's kind (or a catalogue set); enough heads, bodies and bikes for three bots beside
//    the player.
//  - "Bots/Names/Story.json" and "Bots/Names/Rivalry.json": at least 20 names, none empty or
//    repeated.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckBots(const Context& context);

}  // namespace DataCheck
