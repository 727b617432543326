// The practice race's end screen: the standings with every rider's lap times and a button
// (or Enter) to race again, drawn under the race HUD's canvas. Texts come from the language
// files.
//
// Objects, by path from the HUD canvas "GAME_ROOM_UI" (GameRoomHud):
//   "Standings"                                          the end panel (when shown), with
//   "Standings/Title", "Standings/Row<place>" (Row1…Row4), "Standings/RaceAgain" (a Button)
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "content/templates/GameRoomHud.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace content {

// One line of the standings.
struct StandingsRow {
    int place = 0;
    std::string name;
    std::vector<float> lapTimes;  // seconds
    float total = 0.0f;           // seconds
    bool player = false;
    bool disqualified = false;
};

// The end panel under the canvas, rows in place order; `onRaceAgain` runs on the button.
engine::GameObject& ShowStandings(engine::Transform& canvas, int playerPlace,
                                  bool playerDisqualified, const std::vector<StandingsRow>& rows,
                                  std::function<void()> onRaceAgain);

// A language text, or `fallback` when there is no LanguageController or no such key.
std::string Localized(const std::string& key, const std::string& fallback);

}  // namespace content
