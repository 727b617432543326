// The practice race's own HUD: the canvas root the race controller takes as its HUD root, a
// readout of lap, race time and place fed by the race's UI events, and the standings shown
// at the end with a button to race again. Texts come from the language files where they
// have keys (LAP, TIME, PLACE, 1ST…, the result titles); the rest is plain.
//
// Objects, by path from the canvas "GAME_ROOM_UI":
//   "RaceInfo/Lap", "RaceInfo/Time", "RaceInfo/Place"   the readout
//   "RaceInfo/LastLap"                                   "LAST LAP!", shown for a while
//   "Warnings"                                           the disqualification warnings' factory
//   "Standings"                                          the end panel (when shown), with
//   "Standings/Title", "Standings/Row<place>" (Row1…Row4), "Standings/RaceAgain" (a Button)
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kGameRoomUIName = "GAME_ROOM_UI";

// The canvas root: a screen-space canvas scaled from 1920 x 1080, matching width and height
// halfway, with the readout under it.
engine::GameObject& BuildPracticeCanvas();

// Feeds the readout from the race's UI events while enabled.
class PracticeRaceInfo : public engine::Behaviour {
public:
    engine::Ref<engine::Text> lapText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> placeText;
    engine::Ref<engine::Text> lastLapText;  // shown lastLapSeconds after the last lap begins
    int riders = 4;
    float lastLapSeconds = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateLaps(int lap, int maxLaps);
    void UpdateRaceTime(float seconds);
    void UpdatePlace(int place);
    void ShowLastLap();

private:
    float lastLapLeft_ = 0.0f;
};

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
