/*
 * Runs races in the game's own engine, frame by frame, and turns each into a SimRace, printed as
 * JSON or text. RunRace derives the race's seed, picks the stadium, gets a Session from Prepare,
 * sets up the shared RaceData, wakes the race controller and steps frames until the mode reports
 * the end. It then reads the outcome from the shared RaceResult. Engine and stadium stay in the
 * session between races, so Prepare must clear what the last race left. Main wraps this in a
 * command line and adds a summary.
 */
#include "content/sim/RaceSimulator.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "content/scenes/StadiumDescription.h"
#include "content/sim/CareerSimulator.h"
#include "content/sim/RaceScene.h"
#include "content/sim/SimplePlayerModel.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "game/bike/BikeController.h"
#include "game/career/DataManager.h"
#include "game/core/StadiumEquation.h"
#include "game/modes/GameModeControllers.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TestingModeGameController.h"
#include "game/career/GameProgress.h"
#include "game/opponents/BikeAI.h"
#include "game/race/TrackWatchManager.h"
#include "game/opponents/AIData.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/AIManager.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/services/UserPreferences.h"

namespace content {

namespace {

// A resource path, so without the ".json" that Roster looks for: id 7 gives "Bots/Bot_07", id 12
// "Bots/Bot_12".
std::string BotPath(int id) {
    char path[32];
    std::snprintf(path, sizeof path, "Bots/Bot_%02d", id);
    return path;
}

// The ids of the bots in the resources ("Bots/Bot_07" is id 7), ascending.
std::vector<int> Roster() {
    std::vector<int> ids;
    // With an error code a missing folder gives an empty walk instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "Bots", ec)) {
        const std::string name = entry.path().filename().string();
        int id = 0;
        // sscanf returns 1 as soon as the number is read, whatever follows it, so the extension is
        // checked separately.
        if (entry.path().extension() == ".json" && std::sscanf(name.c_str(), "Bot_%d.json", &id) == 1) ids.push_back(id);
    }
    // A folder's order depends on the file system. RunRace shuffles this list from the seed, and
    // one seed draws the same bots only if the list starts in the same order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ids count from 1 and wrap round the list: with 20 names, id 21 gets the first one again. Without
// a list the name is made from the id, "Bot 21".
std::string BotName(int id) {
    if (const nlohmann::json* names = engine::Assets::LoadJson("Bots/Names/Story"))
        if (auto it = names->find("strings"); it != names->end() && it->is_array() && !it->empty())
            return (*it)[static_cast<size_t>(id - 1) % it->size()].get<std::string>();
    return "Bot " + std::to_string(id);
}

// Works in double, so that a lap of 15.37f is written as 15.37 and not with the digits a float
// adds when widened.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Any type but WrongDirection comes out as "Offroad".
const char* DisqualificationName(DisqualificationType type) {
    return type == DisqualificationType::WrongDirection ? "WrongDirection" : "Offroad";
}

// A data folder of this process for the save files the race may write: there again whenever
// it is asked for (a finished run removes it, and a later one in the same process writes into
// it), and gone when the process ends, however the simulator was used.
std::filesystem::path ScratchFolder() {
    struct Folder {
        // The process id keeps simulators that run side by side out of each other's saves.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("speedway-sim-" + std::to_string(::getpid()));
        ~Folder() {
            // The error code keeps remove_all from throwing out of a destructor at the end of the
            // process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    std::error_code ignored;
    std::filesystem::create_directories(folder.path, ignored);
    return folder.path;
}

}  // namespace

// What stays from one race to the next. Members are destroyed in reverse order, so the reference
// to the controller goes before the engine it points into.
struct RaceSimulator::Session {
    std::unique_ptr<engine::Runtime> runtime;
    std::string stadium;
    bool loaded = false;  // the stadium's scene is built and holds a race controller
    // The stadium's race controller, found once: a search of the scene walks every object.
    engine::Ref<StadiumGameController> controller;
    // Null while no race controller is found; the search is then made again at the next call.
    StadiumGameController* Controller() {
        if (!controller) controller = engine::FindObjectOfType<StadiumGameController>();
        return controller.get();
    }
};

namespace {

// The mode's controller beside the race controller, where the race controller puts it.
template <class Mode>
Mode* ModeOf(StadiumGameController* controller) {
    // The look on the controller's own object is cheap; the search of the whole scene is the
    // fallback, also when there is no controller. Null means that the race runs in another mode.
    if (Mode* mode = controller ? controller->gameObject().GetComponent<Mode>() : nullptr) return mode;
    return engine::FindObjectOfType<Mode>();
}

}  // namespace

RaceSimulator::RaceSimulator(SimOptions options) : options_(std::move(options)) {}

RaceSimulator::~RaceSimulator() { Release(); }

// May be called more than once: without a session it does nothing, so the destructor can follow an
// explicit call.
void RaceSimulator::Release() {
    if (!session_) return;
    // The preferences belong to the engine, so the save is written before the session goes.
    if (options_.keepSave)
        if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
    session_.reset();
}

std::vector<std::string> RaceSimulator::KnownStadiums() {
    std::vector<std::string> names;
    for (const StadiumSceneEntry& entry : kStadiumScenes) names.emplace_back(entry.sceneName);
    return names;
}

// A named stadium wins over a level, and a level over the rotation. An empty result means that the
// level is unknown, which Main reports as an error.
std::string RaceSimulator::StadiumOfRace(int race) const {
    if (!options_.stadium.empty()) return options_.stadium;
    if (options_.level) {
        // The career's data, read in the kept engine or in one of its own.
        std::unique_ptr<engine::Runtime> own;
        // Main asks before its first race, when no engine runs yet. The stadium's name is copied
        // into the result before this engine ends.
        if (!engine::Runtime::currentOrNull()) own = std::make_unique<engine::Runtime>();
        const DataManager* data = DataManager::instance();
        const LevelData* level = data ? data->GetLevel(*options_.level) : nullptr;
        return level ? level->stadium : std::string();
    }
    std::vector<std::string> rotation;
    // The tutorial's stadium can be asked for by name but takes no turn in the rotation.
    for (const std::string& name : KnownStadiums())
        if (name != "Stadium_Tutorial") rotation.push_back(name);
    // Races count from 1: with a rotation of five, race 1 takes the first stadium and race 6 takes
    // it again.
    return rotation[static_cast<size_t>(race - 1) % rotation.size()];
}

// Meant for a moment when no engine holds the save: Prepare calls it before it makes the new one.
// A file that is not there is no error.
void RaceSimulator::ResetSave() {
    std::error_code ignored;
    std::filesystem::remove(ScratchFolder() / "userPreferences.dat", ignored);
    std::filesystem::remove(ScratchFolder() / GameProgress::PROGRESS_FILE_LEVELS, ignored);
}

// Gives back a session for a race on `stadium`: the kept one with the last race cleared away, or a
// new engine. A new engine has no scene yet; RunRace loads it later, after the race data is
// filled, because the race controller sets itself up from that data as it wakes.
RaceSimulator::Session& RaceSimulator::Prepare(const std::string& stadium) {
    // A stadium that failed to load leaves `loaded` false, so the next race starts with a new
    // engine instead of a broken scene.
    if (session_ && session_->stadium == stadium && session_->loaded) {
        // Only the race goes: the bikes (with what rides on them), the mode's controller and
        // the running order. The stadium, its meshes and its physics bodies stay.
        for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
            engine::Object::DestroyImmediate(bike->gameObject());
        // Waking the race controller again adds a new mode controller, and ModeOf would otherwise
        // find the finished one. Destruction is immediate because no frame runs between here and
        // that wake-up.
        if (StadiumGameController* controller = session_->Controller()) {
            engine::GameObject& root = controller->gameObject();
            if (auto* mode = root.GetComponent<TestingModeGameController>()) engine::Object::DestroyImmediate(mode);
            if (auto* mode = root.GetComponent<StoryModeGameController>()) engine::Object::DestroyImmediate(mode);
            if (auto* order = root.GetComponent<TrackWatchManager>()) engine::Object::DestroyImmediate(order);
        }
        // RunRace lists each participant in the shared result, so the last race's riders must be
        // out of it.
        RaceResult::Shared() = RaceResult{};
        // The stadium's bodies step on as in a freshly built world, not as one that has seen
        // the last race's bikes.
        if (auto* physics = session_->runtime->FindSystem<engine::PhysicsWorld>()) physics->ResetHistory();
        // The clocks start again from zero, as in a fresh engine.
        session_->runtime->time() = engine::TimeState{};
        return *session_;
    }
    Release();
    // The folder is set, and emptied unless the save is kept, before the new engine can read
    // anything from it.
    engine::Application::SetPersistentDataPath(ScratchFolder().string());
    if (!options_.keepSave) ResetSave();
    session_ = std::make_unique<Session>();
    session_->runtime = std::make_unique<engine::Runtime>();
    session_->stadium = stadium;
    InstallRaceScenes();
    // A player past the drive tutorial: every rider takes the base statistics.
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->playerData.finishedDriveTutorial = true;
    return *session_;
}

SimRace RaceSimulator::RunRace(int race) {
    // The seed comes from the base seed and the race's number alone, so the draws below do not
    // depend on which races ran before.
    const uint32_t raceSeed = RaceData::SeedOfRace(options_.seed, race);
    SimRace result;
    result.race = race;
    result.stadium = StadiumOfRace(race);

    Session& session = Prepare(result.stadium);
    engine::Runtime& runtime = *session.runtime;
    // Seeded after Prepare, so that numbers drawn while an engine is made or a race cleared away
    // do not shift this race's draws.
    engine::Random::InitState(raceSeed);

    // A career race has a fixed field whatever `riders` says; elsewhere the number is brought into
    // the range from 2 to kMaxRiders.
    const int riders = options_.story ? StadiumGameController::bikesCount
                                      : std::clamp(options_.riders, 2, TestingModeGameController::kMaxRiders);
    // Distinct bots of the roster, drawn from the race's seed.
    std::vector<int> roster = Roster();
    // Shuffles by swapping each place with itself or a later one. Range's upper end has to be
    // exclusive, since the size is no valid index. Writing i + 1 < size also copes with an empty
    // list, where size - 1 would wrap round.
    for (size_t i = 0; i + 1 < roster.size(); ++i)
        std::swap(roster[i], roster[static_cast<size_t>(engine::Random::Range(
                                 static_cast<int>(i), static_cast<int>(roster.size())))]);
    // A career race has a player even when no model is named; the scripted one rides then, because
    // only "computer" hands the bike to the autopilot.
    const bool withPlayer = !options_.playerModel.empty() || options_.story;
    const bool computerPlayer = options_.playerModel == "computer";
    // Drawn even when no scripted player will use it, so the random numbers that follow are the
    // same with and without one.
    const float startRoll = engine::Random::value();

    // The whole set-up of this race, filled afresh for every race.
    std::vector<int> botOfSlot(static_cast<size_t>(riders), -1);
    // Indexed by slot, like botOfSlot, where -1 means that no bot is known for the slot.
    std::vector<std::string> nameOfSlot(static_cast<size_t>(riders));
    // A story race needs `level` to be set: Main refuses --story without --level, and
    // CareerSimulator sets one each time. If the set-up fails, the race comes back without riders.
    if (options_.story) {
        // As the career map sets a race up: the level's world, its bots dealt by the roster.
        if (!SetUpLevelRace(*options_.level, GameMode::StoryMode,
                            computerPlayer ? PlayerModel::Autopilot : PlayerModel::Device))
            return result;
        // Set after SetUpLevelRace, which fills the shared data and could overwrite it.
        RaceData::Shared().seed = raceSeed;
    } else {
        // Built apart and moved over the shared data as a whole, so no field of the last race
        // survives.
        RaceData data;
        data.gameMode = GameMode::Testing;
        data.seed = raceSeed;
        data.playerModel = !withPlayer ? PlayerModel::None : computerPlayer ? PlayerModel::Autopilot : PlayerModel::Device;
        data.playerSlot = 0;
        // Without a lap count a free race gets 4 laps, while a level race passes 0 on to the mode
        // controller. The count in the result is read back from LapLimit().
        data.testing.laps = options_.laps > 0 ? options_.laps : (options_.level ? 0 : 4);
        data.testing.levelStartDelays = options_.level.has_value();
        data.testing.timeLimit = static_cast<float>(options_.raceTimeLimit);
        data.testing.riders = riders;
        if (options_.level) {
            if (const LevelData* level = DataManager::instance()->GetLevel(*options_.level)) data.levelData = *level;
            // The player takes one place in the field: with 4 riders, 3 bots are asked for.
            const int count = riders - (withPlayer ? 1 : 0);
            std::vector<std::shared_ptr<AIGameplayData>> dealt;
            if (AIManager* manager = AIManager::instance()) dealt = manager->GetAIForWorld(data.levelData, count);
            // An empty entry holds slot 0 for the player, so that an index in botsData is also the
            // slot.
            if (withPlayer) data.botsData.emplace_back();
            for (const auto& bot : dealt) {
                // Gaps in the deal are passed over and surplus bots dropped; slots still open are
                // filled from the roster below.
                if (!bot || static_cast<int>(data.botsData.size()) >= riders) continue;
                // The size before the push is the slot this bot is about to take.
                nameOfSlot[data.botsData.size()] = bot->aiName;
                botOfSlot[data.botsData.size()] = bot->aiData.aiID;
                data.botsData.push_back(*bot);
            }
        }
        // Fills what the level left open, or the whole field when there is no level. With a
        // player, 4 riders and no level, slot 0 gets an empty entry and slots 1 to 3 get the
        // roster's second to fourth bots after the shuffle. A roster shorter than the field
        // repeats its bots.
        for (int slot = static_cast<int>(data.botsData.size()); slot < riders; ++slot) {
            AIGameplayData bot;
            if (!(withPlayer && slot == 0)) {
                const int id = roster[static_cast<size_t>(slot) % roster.size()];
                botOfSlot[static_cast<size_t>(slot)] = id;
                // The asset is copied and the id written into the copy, so the loaded asset stays
                // as it was. Without an asset the bot keeps AIData's defaults.
                if (const AIData* asset = engine::Assets::Get<AIData>(BotPath(id))) bot.aiData = *asset;
                bot.aiData.aiID = id;
                bot.aiName = BotName(bot.aiData.aiID);
                nameOfSlot[static_cast<size_t>(slot)] = bot.aiName;
            }
            data.botsData.push_back(std::move(bot));
        }
        // Has to be in place before the race controller wakes below, since it sets the race up
        // from this.
        RaceData::Shared() = std::move(data);
    }

    bool ready = false;
    if (session.loaded) {
        // The kept stadium's race controller sets up this race as it did when the scene woke.
        if (StadiumGameController* controller = session.Controller()) {
            // In one awake batch, as when the scene is built, so the new objects wake and
            // enable in the order they would in a fresh scene.
            runtime.BeginAwakeBatch();
            controller->Awake();
            runtime.EndAwakeBatch();
            ready = true;
        }
    } else {
        // Sets `loaded` as well, which is what lets the next race on this stadium keep the scene.
        ready = session.loaded = runtime.LoadSceneImmediate(result.stadium);
    }
    // The simulated length is the difference from this moment, so it does not matter whether the
    // clock stands at zero after the load.
    const double startTime = engine::Time::time();
    if (ready) {
        StadiumGameController* controller = session.Controller();
        // From here on the two pointers tell the modes apart: the one for the mode not being raced
        // is null.
        TestingModeGameController* testing = ModeOf<TestingModeGameController>(controller);
        StoryModeGameController* story = ModeOf<StoryModeGameController>(controller);
        BikeController* player = testing ? testing->Bike(testing->playerSlot) : story ? story->PlayerBike() : nullptr;
        // The scripted player presses for the player on the bike the race gave the device.
        if (player && controller && !computerPlayer) {
            // Not added for "computer", where the race data names the autopilot instead of the
            // device.
            auto& model = player->gameObject().AddComponent<SimplePlayerModel>();
            model.insideEquation = controller->insideStadiumEquation;
            model.outsideEquation = controller->outsideStadiumEquation;
            model.perfectStartChance = options_.perfectStartChance;
            model.startRoll = startRoll;
        }
        if (story) {
            // In a career race the bots were not dealt here, so their ids and names are read back
            // from the bikes. A testing race has filled both lists above.
            for (int slot = 0; slot < StoryModeGameController::kRiders; ++slot) {
                if (slot == story->localPlayerIndex) continue;
                if (const BikeController* bike = story->spawnedBikes[static_cast<size_t>(slot)].get())
                    if (const BikeAI* ai = bike->GetComponent<BikeAI>()) {
                        botOfSlot[static_cast<size_t>(slot)] = ai->GetAIGameplayData().aiData.aiID;
                        nameOfSlot[static_cast<size_t>(slot)] = ai->GetAIGameplayData().aiName;
                    }
            }
        }
        // With neither mode found this answers true at once, so the loop below runs no frame.
        auto finished = [&] { return testing ? testing->raceFinished : story ? story->raceFinished : true; };
        // Stops a race that never reports its end, 30 simulated seconds after its own limit: a
        // limit of 120 s and frames of 0.02 s allow 7500 frames.
        const long long frameLimit =
            static_cast<long long>((options_.raceTimeLimit + 30.0) / options_.frameSeconds);
        for (long long frame = 0; !finished() && frame < frameLimit; ++frame) runtime.Frame(options_.frameSeconds);
        result.simulatedSeconds = engine::Time::time() - startTime;
        const int playerSlot = testing ? testing->playerSlot : story ? story->localPlayerIndex : -1;
        if (testing || story) {
            result.laps = testing ? testing->LapLimit() : controller ? controller->GetLapLimit() : 0;
            // For a testing race, finishing is not enough: it also ends at the time limit, and
            // counts as completed only if every rider was done. RaceText marks the others.
            result.completed = testing ? testing->raceFinished && testing->EveryoneDone() : story->raceFinished;
            for (const auto& [id, participant] : RaceResult::Shared().participants) {
                SimRider rider;
                const int slot = participant.participantIndex;
                // A participant whose index lies outside the field is still listed, but with bot
                // -1, no name and no position of its own. The check guards the slot lookups below.
                const bool inSlot = slot >= 0 && slot < riders;
                rider.player = inSlot && slot == playerSlot;
                rider.bot = inSlot && !rider.player ? botOfSlot[static_cast<size_t>(slot)] : -1;
                rider.name = rider.player ? "Player"
                             : inSlot     ? nameOfSlot[static_cast<size_t>(slot)]
                                          : "";
                rider.place = participant.place;
                rider.lapTimes = participant.lapsTimes;
                rider.total = participant.TotalRaceTime();
                if (inSlot) {
                    // A testing race keeps a disqualification for each slot, while a career race
                    // takes the shared result's single type and applies it to the player alone.
                    if (testing) rider.disqualified = testing->disqualifications[static_cast<size_t>(slot)];
                    // A disqualified career player's laps stop short of the limit.
                    if (story && rider.player && static_cast<int>(rider.lapTimes.size()) < result.laps)
                        rider.disqualified = RaceResult::Shared().disqualificationType;
                    const BikeController* bike = testing ? testing->Bike(slot)
                                                         : story->spawnedBikes[static_cast<size_t>(slot)].get();
                    if (bike) rider.position = bike->transform().position();
                }
                result.riders.push_back(std::move(rider));
            }
        }
    } else {
        // Also reached when a kept stadium has lost its race controller; clearing the flag makes
        // the next race build a new engine.
        session.loaded = false;
    }
    std::sort(result.riders.begin(), result.riders.end(),
              [](const SimRider& a, const SimRider& b) { return a.place < b.place; });
    return result;
}

// One race as a single line, with the keys in the order they are written here. Times are rounded
// to hundredths, but the position is not. The player's "bot" is null, so a -1 there stands for a
// rider whose bot is not known.
std::string RaceSimulator::RaceJson(const SimRace& race) {
    nlohmann::ordered_json riders = nlohmann::ordered_json::array();
    for (const SimRider& rider : race.riders) {
        nlohmann::ordered_json laps = nlohmann::ordered_json::array();
        for (float lap : rider.lapTimes) laps.push_back(Rounded(lap));
        nlohmann::ordered_json entry;
        if (rider.player)
            entry["bot"] = nullptr;
        else
            entry["bot"] = rider.bot;
        entry["name"] = rider.name;
        entry["place"] = rider.place;
        entry["lapTimes"] = laps;
        entry["total"] = Rounded(rider.total);
        if (rider.disqualified)
            entry["disqualified"] = DisqualificationName(*rider.disqualified);
        else
            entry["disqualified"] = nullptr;
        // Where the rider stopped, as the floats themselves (the shortest text that reads back
        // to the same bits), so two runs compare exactly.
        entry["position"] = {rider.position.x, rider.position.y, rider.position.z};
        // Written for the player alone; a reader has to take a missing key as false.
        if (rider.player) entry["player"] = true;
        riders.push_back(entry);
    }
    nlohmann::ordered_json line;
    line["race"] = race.race;
    line["stadium"] = race.stadium;
    line["laps"] = race.laps;
    line["riders"] = riders;
    return line.dump();
}

// The same race for people: a heading and then a line for each rider, in the order RunRace sorted
// them by place.
std::string RaceSimulator::RaceText(const SimRace& race) {
    std::ostringstream text;
    text << "Race " << race.race << " on " << race.stadium << ", " << race.laps << " laps"
         << (race.completed ? "" : " (called at the time limit)") << "\n";
    for (const SimRider& rider : race.riders) {
        char head[96];
        // Names are padded to 22 characters, and a line too long for the buffer is cut, not
        // overrun. The temporary text behind c_str() lives until the end of this statement, so it
        // is still there while snprintf reads it.
        std::snprintf(head, sizeof head, "  %d. %-22s %s", rider.place, rider.name.c_str(),
                      rider.player ? "player" : ("bot " + std::to_string(rider.bot)).c_str());
        text << head << "  laps";
        for (float lap : rider.lapTimes) {
            char t[16];
            std::snprintf(t, sizeof t, " %.2f", static_cast<double>(lap));
            text << t;
        }
        char total[32];
        std::snprintf(total, sizeof total, "  total %.2f", static_cast<double>(rider.total));
        text << total;
        if (rider.disqualified) text << "  disqualified: " << DisqualificationName(*rider.disqualified);
        text << "\n";
    }
    return text.str();
}

namespace {

// True only if the whole text is a number within the limits, both ends included. `used` catches
// "12x", where stoll stops after the 12; text without digits and numbers too large for a long long
// throw. `value` may have changed even when the answer is false.
bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
    try {
        size_t used = 0;
        value = std::stoll(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

void Usage(std::ostream& err) {
    err << "usage: speedway-sim [--races N] [--seed N] [--stadium NAME | --level ID [--story]] [--laps L]\n"
           "                    [--riders 2-8] [--json] [--model simple|computer] [--perfect-start P]\n"
           "                    [--verbose]\n"
           "       speedway-sim --career [--races N a level, 30] [--seed N] [--model simple|computer] [--json]\n"
           "  --model: who rides the player's bike: simple (a scripted player steering by where the\n"
           "  bike is and points) or computer (the computer riders' own steering); --player-model\n"
           "  is the same option\n";
}

}  // namespace

// Returns 0 once the races are run and 2 for arguments it cannot use. Results go to `out`,
// complaints and the usage to `err`.
int RaceSimulator::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    SimOptions options;
    bool verbose = false, career = false, racesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` on only if an argument is left, so a missing value leaves the loop's position
        // alone.
        auto next = [&](std::string& value) {
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        std::string value;
        long long number = 0;
        // An option whose value is missing or out of range fails its own condition, matches no
        // later name and ends in the last branch. That branch names the option from `arg`, because
        // next() may already have moved `i` to the value.
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--career") {
            career = true;
        } else if (arg == "--story") {
            options.story = true;
        } else if (arg == "--races" && next(value) && ParseInt(value, 1, 1000000, number)) {
            options.races = static_cast<int>(number);
            racesGiven = true;
        } else if (arg == "--riders" && next(value) && ParseInt(value, 2, TestingModeGameController::kMaxRiders, number)) {
            options.riders = static_cast<int>(number);
        } else if (arg == "--seed" && next(value) && ParseInt(value, 0, 0xFFFFFFFFll, number)) {
            options.seed = static_cast<uint32_t>(number);
        } else if (arg == "--laps" && next(value) && ParseInt(value, 1, 100, number)) {
            options.laps = static_cast<int>(number);
        } else if (arg == "--frame" && next(value)) {
            options.frameSeconds = std::strtod(value.c_str(), nullptr);
        } else if (arg == "--stadium" && next(value)) {
            options.stadium = value;
        } else if (arg == "--level" && next(value) && ParseInt(value, 1, 100000, number)) {
            options.level = static_cast<int>(number);
        } else if ((arg == "--model" || arg == "--player-model") && next(value) &&
                   (value == "simple" || value == "computer")) {
            options.playerModel = value;
        } else if (arg == "--perfect-start" && next(value)) {
            options.perfectStartChance = std::strtof(value.c_str(), nullptr);
        } else {
            err << "speedway-sim: bad argument '" << arg << "'\n";
            Usage(err);
            return 2;
        }
    }
    // Checked before any race, so that a misspelt name gets the list of known ones and not an
    // empty result.
    if (!options.stadium.empty()) {
        const std::vector<std::string> known = KnownStadiums();
        if (std::find(known.begin(), known.end(), options.stadium) == known.end()) {
            err << "speedway-sim: unknown stadium '" << options.stadium << "'; known stadiums:";
            for (const std::string& name : known) err << " " << name;
            err << "\n";
            return 2;
        }
    }

    // A career picks the level for each race itself, so it goes with neither a level nor a
    // stadium.
    if ((options.story && !options.level) || (career && (options.level || !options.stadium.empty()))) {
        err << "speedway-sim: " << (career ? "--career plays every level" : "--story needs --level") << "\n";
        Usage(err);
        return 2;
    }
    // RunRace uses bikesCount for a career race in any case; another number is refused here
    // instead of being ignored without a word.
    if (options.story && options.riders != StadiumGameController::bikesCount) {
        err << "speedway-sim: a career race has " << StadiumGameController::bikesCount << " riders\n";
        return 2;
    }

    engine::Debug::SetConsoleEnabled(verbose);
    if (career) {
        // A career has its own default of 30 races a level, which must not replace a number that
        // was given.
        if (!racesGiven) options.races = 30;
        if (options.playerModel.empty()) options.playerModel = "simple";
        CareerSimulator(options).Run(out);
        std::error_code ignored;
        // Run has released its simulators by now, so no save is written into the folder after
        // this.
        std::filesystem::remove_all(ScratchFolder(), ignored);
        return 0;
    }
    // One question, for race 1, is enough: a level's stadium does not depend on the race's number.
    // This simulator starts no session.
    if (options.level && options.stadium.empty() && RaceSimulator(options).StadiumOfRace(1).empty()) {
        err << "speedway-sim: unknown level " << *options.level << "\n";
        return 2;
    }
    RaceSimulator simulator(options);
    std::map<std::string, int> wins;
    double lapSum = 0.0, simulated = 0.0, placeSum = 0.0;
    long long lapCount = 0, riders = 0, disqualified = 0, playerRaces = 0, playerWins = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int race = 1; race <= options.races; ++race) {
        const SimRace result = simulator.RunRace(race);
        simulated += result.simulatedSeconds;
        for (const SimRider& rider : result.riders) {
            ++riders;
            // A disqualified rider counts towards the disqualification rate, but the laps stay out
            // of the mean lap time.
            if (rider.disqualified) {
                ++disqualified;
            } else {
                for (float lap : rider.lapTimes) lapSum += lap;
                lapCount += static_cast<long long>(rider.lapTimes.size());
            }
            // Wins are kept under the bot's id as text, or under "player", whichever bot rode in
            // the other slots.
            if (rider.place == 1) ++wins[rider.player ? "player" : std::to_string(rider.bot)];
            if (rider.player) {
                ++playerRaces;
                placeSum += rider.place;
                if (rider.place == 1) ++playerWins;
            }
        }
        out << (options.json ? RaceJson(result) + "\n" : RaceText(result));
        // Each race can be read as soon as it is over, even when the output goes to a pipe or a
        // file.
        out.flush();
    }
    // Covers making engines and loading stadiums, which happen inside RunRace, but not the release
    // that follows.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Released by hand, because the simulator itself lives until the return; a save it keeps must
    // be written before the folder is removed, not after.
    simulator.Release();
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);

    nlohmann::ordered_json winsJson = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, int>> ordered(wins.begin(), wins.end());
    // The map orders its keys as text, "10" before "2". This puts the bots in number order with
    // the player last: 2, 10, player.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        // Settles each pair with the player in it before stoi, which would throw on "player".
        if (a.first == "player" || b.first == "player") return b.first == "player" && a.first != "player";
        return std::stoi(a.first) < std::stoi(b.first);
    });
    for (const auto& [bot, count] : ordered) winsJson[bot] = count;
    nlohmann::ordered_json summary;
    summary["races"] = options.races;
    summary["wins"] = winsJson;
    // With no counted lap the mean is 0, which avoids a division by zero.
    summary["meanLapTime"] = lapCount ? std::round(lapSum / static_cast<double>(lapCount) * 100.0) / 100.0 : 0.0;
    // A share with four decimals: 3 disqualified out of 28 riders give 0.1071.
    summary["disqualificationRate"] =
        riders ? std::round(static_cast<double>(disqualified) / static_cast<double>(riders) * 10000.0) / 10000.0 : 0.0;
    // 600 simulated seconds in 4 real ones give 150.
    summary["simulatedSecondsPerWallSecond"] = wall > 0.0 ? std::round(simulated / wall * 10.0) / 10.0 : 0.0;
    // These two keys are left out when no player rode, so that a 0 cannot be taken for a player
    // who never won.
    if (playerRaces) {
        summary["playerMeanPlace"] = std::round(placeSum / static_cast<double>(playerRaces) * 100.0) / 100.0;
        summary["playerWinRate"] =
            std::round(static_cast<double>(playerWins) / static_cast<double>(playerRaces) * 10000.0) / 10000.0;
    }
    nlohmann::ordered_json line;
    line["summary"] = summary;
    out << line.dump() << "\n";
    return 0;
}

}  // namespace content
