/*
 * Keeps races and ghost laps on disk and decides which of them survive. Nothing is remembered
 * between calls: the files are the only record, so Keep reads the kept best race and the kept
 * ghost back before it compares the new ones with them. A file that is there but does not read is
 * set aside first, then replaced. Keep turns the race into text once and writes that same text as
 * the last race and, when it wins, as the best.
 */
#include "game/replay/ReplayFiles.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace {

// A kept file that cannot be read: set aside so that the fresh one replaces it, not lost.
void SetAsideDamaged(const std::filesystem::path& path, const std::string& why) {
    engine::Debug::LogWarning("Replays: " + path.filename().string() + " cannot be used (" + why + ")");
    engine::FileUtil::KeepBadCopy(path);
}

void Write(const std::filesystem::path& path, const std::string& text) {
    if (!engine::FileUtil::WriteFileAtomic(path, text))
        engine::Debug::LogError("Replays: could not write " + path.string());
}

}  // namespace

std::filesystem::path ReplayFiles::Folder() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / "Replays";
}

std::filesystem::path ReplayFiles::LastRace() { return Folder() / "LastRace.replay"; }

// Modes other than Training share the "Race" name: level 3 gives Best_Training_3.replay in a
// training and Best_Race_3.replay otherwise.
std::filesystem::path ReplayFiles::BestRace(int levelID, GameMode mode) {
    const char* kind = mode == GameMode::Training ? "Training" : "Race";
    return Folder() / ("Best_" + std::string(kind) + "_" + std::to_string(levelID) + ".replay");
}

std::filesystem::path ReplayFiles::Ghost(int levelID) {
    return Folder() / ("Ghost_" + std::to_string(levelID) + ".json");
}

// Each test decides only when the ones before it are equal, so second place in 70 s beats third in
// 65 s. A full tie gives false, which leaves the race already kept in its place.
bool ReplayFiles::IsBetter(const RaceReplay& a, const RaceReplay& b) {
    if (a.finished != b.finished) return a.finished;
    if (a.place != b.place) return a.place < b.place;
    return a.raceTime < b.raceTime;
}

ReplayReadResult ReplayFiles::Read(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) {
        ReplayReadResult missing;
        missing.error = "no replay at " + path.string();
        return missing;
    }
    return RaceReplayReader::FromJson(*text);
}

std::optional<GhostLap> ReplayFiles::ReadGhost(int levelID) {
    const std::filesystem::path path = Ghost(levelID);
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<GhostLap> lap = GhostLap::FromJson(*text, &why);
    if (!lap) {
        engine::Debug::LogWarning("Replays: " + path.filename().string() + " cannot be used (" + why + ")");
        return std::nullopt;
    }
    // The level is stored in the lap as well as in the file name, so a ghost file renamed to
    // another level is refused here.
    if (lap->levelID != levelID) {
        engine::Debug::LogWarning("Replays: " + path.filename().string() + " holds another level's lap");
        return std::nullopt;
    }
    return lap;
}

void ReplayFiles::Keep(const RaceReplay& replay, const GhostLap* bestLap) {
    const std::string text = replay.ToJson();
    // Written before any comparison, so even a disqualified race can be watched as the last one.
    Write(LastRace(), text);

    const std::filesystem::path best = BestRace(replay.levelID, replay.gameMode);
    ReplayReadResult kept = Read(best);
    // The reader also refuses a race of another version, so an old best is set aside here too and
    // this race takes its place whatever its result.
    if (!kept.replay && std::filesystem::exists(best)) SetAsideDamaged(best, kept.error);
    if (!kept.replay || IsBetter(replay, *kept.replay)) Write(best, text);

    // Both race files are done by now; without a lap only the ghost is left as it was.
    if (!bestLap || bestLap->Empty()) return;
    const std::filesystem::path ghost = Ghost(replay.levelID);
    const std::optional<GhostLap> keptLap = ReadGhost(replay.levelID);
    if (!keptLap && std::filesystem::exists(ghost)) SetAsideDamaged(ghost, "not a ghost lap of this version");
    // Only a strictly shorter lap replaces the ghost. The file name carries no mode, so a level
    // has one ghost to beat.
    if (!keptLap || bestLap->lapTime < keptLap->lapTime) Write(ghost, bestLap->ToJson());
}
