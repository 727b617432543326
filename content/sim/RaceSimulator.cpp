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
#include "content/sim/RaceScene.h"
#include "content/sim/SimplePlayerModel.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/bike/BikeController.h"
#include "game/career/DataManager.h"
#include "game/core/StadiumEquation.h"
#include "game/modes/TestingModeGameController.h"
#include "game/opponents/AIData.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/AIManager.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/services/UserPreferences.h"

namespace content {

namespace {

std::string BotPath(int id) {
    char path[32];
    std::snprintf(path, sizeof path, "Bots/Bot_%02d", id);
    return path;
}

// The ids of the bots in the resources ("Bots/Bot_07" is id 7), ascending.
std::vector<int> Roster() {
    std::vector<int> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "Bots", ec)) {
        const std::string name = entry.path().filename().string();
        int id = 0;
        if (entry.path().extension() == ".json" && std::sscanf(name.c_str(), "Bot_%d.json", &id) == 1) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string BotName(int id) {
    if (const nlohmann::json* names = engine::Assets::LoadJson("Bots/Names/Story"))
        if (auto it = names->find("strings"); it != names->end() && it->is_array() && !it->empty())
            return (*it)[static_cast<size_t>(id - 1) % it->size()].get<std::string>();
    return "Bot " + std::to_string(id);
}

double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

const char* DisqualificationName(DisqualificationType type) {
    return type == DisqualificationType::WrongDirection ? "WrongDirection" : "Offroad";
}

// A data folder of this process for the save files the race may write.
std::filesystem::path ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("speedway-sim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

std::vector<std::string> RaceSimulator::KnownStadiums() {
    std::vector<std::string> names;
    for (const StadiumSceneEntry& entry : kStadiumScenes) names.emplace_back(entry.sceneName);
    return names;
}

std::string RaceSimulator::StadiumOfRace(int race) const {
    if (!options_.stadium.empty()) return options_.stadium;
    if (options_.level) {
        // The career's data is read in an engine of its own.
        engine::Runtime runtime;
        const DataManager* data = DataManager::instance();
        const LevelData* level = data ? data->GetLevel(*options_.level) : nullptr;
        return level ? level->stadium : std::string();
    }
    std::vector<std::string> rotation;
    for (const std::string& name : KnownStadiums())
        if (name != "Stadium_Tutorial") rotation.push_back(name);
    return rotation[static_cast<size_t>(race - 1) % rotation.size()];
}

SimRace RaceSimulator::RunRace(int race) const {
    const uint32_t raceSeed = RaceData::SeedOfRace(options_.seed, race);
    SimRace result;
    result.race = race;
    result.stadium = StadiumOfRace(race);

    engine::Random::InitState(raceSeed);
    engine::Application::SetPersistentDataPath(ScratchFolder().string());
    std::filesystem::remove(ScratchFolder() / "userPreferences.dat");
    auto runtime = std::make_unique<engine::Runtime>();
    InstallRaceScenes();
    // A player past the drive tutorial: every rider takes the base statistics.
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->playerData.finishedDriveTutorial = true;

    // Four distinct bots of the roster, drawn from the race's seed.
    std::vector<int> roster = Roster();
    for (size_t i = 0; i + 1 < roster.size(); ++i)
        std::swap(roster[i], roster[static_cast<size_t>(engine::Random::Range(
                                 static_cast<int>(i), static_cast<int>(roster.size())))]);
    const bool withPlayer = options_.playerModel == "simple";
    const float startRoll = engine::Random::value();

    // The whole set-up of this race; nothing of it outlives the race's runtime.
    RaceData data;
    data.gameMode = GameMode::Testing;
    data.seed = raceSeed;
    data.playerModel = withPlayer ? PlayerModel::Device : PlayerModel::None;
    data.playerSlot = 0;
    data.testing.laps = options_.laps > 0 ? options_.laps : (options_.level ? 0 : 4);
    data.testing.levelStartDelays = options_.level.has_value();
    data.testing.timeLimit = static_cast<float>(options_.raceTimeLimit);
    std::vector<int> botOfSlot(StadiumGameController::bikesCount, -1);
    std::vector<std::string> nameOfSlot(StadiumGameController::bikesCount);
    if (options_.level) {
        if (const LevelData* level = DataManager::instance()->GetLevel(*options_.level)) data.levelData = *level;
        const int count = StadiumGameController::bikesCount - (withPlayer ? 1 : 0);
        std::vector<std::shared_ptr<AIGameplayData>> dealt;
        if (AIManager* manager = AIManager::instance()) dealt = manager->GetAIForWorld(data.levelData, count);
        if (withPlayer) data.botsData.emplace_back();
        for (const auto& bot : dealt) {
            if (!bot) continue;
            nameOfSlot[data.botsData.size()] = bot->aiName;
            botOfSlot[data.botsData.size()] = bot->aiData.aiID;
            data.botsData.push_back(*bot);
        }
    }
    for (int slot = static_cast<int>(data.botsData.size()); slot < StadiumGameController::bikesCount; ++slot) {
        AIGameplayData bot;
        if (!(withPlayer && slot == 0)) {
            botOfSlot[static_cast<size_t>(slot)] = roster[static_cast<size_t>(slot)];
            if (const AIData* asset = engine::Assets::Get<AIData>(BotPath(roster[static_cast<size_t>(slot)])))
                bot.aiData = *asset;
            bot.aiData.aiID = roster[static_cast<size_t>(slot)];
            bot.aiName = BotName(bot.aiData.aiID);
            nameOfSlot[static_cast<size_t>(slot)] = bot.aiName;
        }
        data.botsData.push_back(std::move(bot));
    }
    RaceData::Shared() = std::move(data);

    if (runtime->LoadSceneImmediate(result.stadium)) {
        TestingModeGameController* mode = engine::FindObjectOfType<TestingModeGameController>();
        // The scripted player presses for the player on the bike the race gave the device.
        if (BikeController* player = mode ? mode->Bike(mode->playerSlot) : nullptr) {
            StadiumGameController& controller = *mode->stadiumController;
            auto& model = player->gameObject().AddComponent<SimplePlayerModel>();
            model.insideEquation = controller.insideStadiumEquation;
            model.outsideEquation = controller.outsideStadiumEquation;
            model.perfectStartChance = options_.perfectStartChance;
            model.startRoll = startRoll;
        }
        const long long frameLimit =
            static_cast<long long>((options_.raceTimeLimit + 30.0) / options_.frameSeconds);
        for (long long frame = 0; mode && !mode->raceFinished && frame < frameLimit; ++frame)
            runtime->Frame(options_.frameSeconds);
        result.simulatedSeconds = engine::Time::time();
        if (mode) {
            result.laps = mode->LapLimit();
            result.completed = mode->raceFinished && mode->EveryoneDone();
            for (const auto& [id, participant] : RaceResult::Shared().participants) {
                SimRider rider;
                const int slot = participant.participantIndex;
                const bool inSlot = slot >= 0 && slot < StadiumGameController::bikesCount;
                rider.player = inSlot && slot == mode->playerSlot;
                rider.bot = inSlot ? botOfSlot[static_cast<size_t>(slot)] : -1;
                rider.name = rider.player ? "Player"
                             : inSlot     ? nameOfSlot[static_cast<size_t>(slot)]
                                          : "";
                rider.place = participant.place;
                rider.lapTimes = participant.lapsTimes;
                rider.total = participant.TotalRaceTime();
                if (inSlot) {
                    rider.disqualified = mode->disqualifications[static_cast<size_t>(slot)];
                    if (const BikeController* bike = mode->Bike(slot))
                        rider.position = bike->transform().position();
                }
                result.riders.push_back(std::move(rider));
            }
        }
    }
    std::sort(result.riders.begin(), result.riders.end(),
              [](const SimRider& a, const SimRider& b) { return a.place < b.place; });
    runtime.reset();
    return result;
}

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

std::string RaceSimulator::RaceText(const SimRace& race) {
    std::ostringstream text;
    text << "Race " << race.race << " on " << race.stadium << ", " << race.laps << " laps"
         << (race.completed ? "" : " (called at the time limit)") << "\n";
    for (const SimRider& rider : race.riders) {
        char head[96];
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
    err << "usage: speedway-sim [--races N] [--seed N] [--stadium NAME | --level ID] [--laps L] [--json]\n"
           "                    [--player-model simple] [--perfect-start P] [--verbose]\n";
}

}  // namespace

int RaceSimulator::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    SimOptions options;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](std::string& value) {
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        std::string value;
        long long number = 0;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--races" && next(value) && ParseInt(value, 1, 1000000, number)) {
            options.races = static_cast<int>(number);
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
        } else if (arg == "--player-model" && next(value) && value == "simple") {
            options.playerModel = value;
        } else if (arg == "--perfect-start" && next(value)) {
            options.perfectStartChance = std::strtof(value.c_str(), nullptr);
        } else {
            err << "speedway-sim: bad argument '" << arg << "'\n";
            Usage(err);
            return 2;
        }
    }
    if (!options.stadium.empty()) {
        const std::vector<std::string> known = KnownStadiums();
        if (std::find(known.begin(), known.end(), options.stadium) == known.end()) {
            err << "speedway-sim: unknown stadium '" << options.stadium << "'; known stadiums:";
            for (const std::string& name : known) err << " " << name;
            err << "\n";
            return 2;
        }
    }

    engine::Debug::SetConsoleEnabled(verbose);
    if (options.level && options.stadium.empty() && RaceSimulator(options).StadiumOfRace(1).empty()) {
        err << "speedway-sim: unknown level " << *options.level << "\n";
        return 2;
    }
    const RaceSimulator simulator(options);
    std::map<std::string, int> wins;
    double lapSum = 0.0, simulated = 0.0, placeSum = 0.0;
    long long lapCount = 0, riders = 0, disqualified = 0, playerRaces = 0, playerWins = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int race = 1; race <= options.races; ++race) {
        const SimRace result = simulator.RunRace(race);
        simulated += result.simulatedSeconds;
        for (const SimRider& rider : result.riders) {
            ++riders;
            if (rider.disqualified) {
                ++disqualified;
            } else {
                for (float lap : rider.lapTimes) lapSum += lap;
                lapCount += static_cast<long long>(rider.lapTimes.size());
            }
            if (rider.place == 1) ++wins[rider.player ? "player" : std::to_string(rider.bot)];
            if (rider.player) {
                ++playerRaces;
                placeSum += rider.place;
                if (rider.place == 1) ++playerWins;
            }
        }
        out << (options.json ? RaceJson(result) + "\n" : RaceText(result));
        out.flush();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);

    nlohmann::ordered_json winsJson = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, int>> ordered(wins.begin(), wins.end());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.first == "player" || b.first == "player") return b.first == "player" && a.first != "player";
        return std::stoi(a.first) < std::stoi(b.first);
    });
    for (const auto& [bot, count] : ordered) winsJson[bot] = count;
    nlohmann::ordered_json summary;
    summary["races"] = options.races;
    summary["wins"] = winsJson;
    summary["meanLapTime"] = lapCount ? std::round(lapSum / static_cast<double>(lapCount) * 100.0) / 100.0 : 0.0;
    summary["disqualificationRate"] =
        riders ? std::round(static_cast<double>(disqualified) / static_cast<double>(riders) * 10000.0) / 10000.0 : 0.0;
    summary["simulatedSecondsPerWallSecond"] = wall > 0.0 ? std::round(simulated / wall * 10.0) / 10.0 : 0.0;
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
