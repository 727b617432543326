#include "game/replay/RaceReplays.h"

#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/GhostRider.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/UI_ReplayControls.h"

namespace RaceReplays {

namespace {
struct Installed {
    bool done = false;
    std::vector<double> frames;
    std::optional<std::pair<GameMode, int>> lastKept;  // of the race set up last
};
}  // namespace

void Install() {
    Installed& state = engine::Runtime::current().RunState<Installed>();
    if (state.done) return;
    state.done = true;
    StadiumGameController::OnRaceSetUp() += [](StadiumGameController& controller) { OnRaceSetUp(controller); };
}

bool IsInstalled() { return engine::Runtime::current().RunState<Installed>().done; }

void OnRaceSetUp(StadiumGameController& controller) {
    const RaceData& race = controller.Race();
    // A race steps as in a freshly built world, whatever scenes ran before it: what makes it
    // the same race again.
    engine::Runtime::current().GetSystem<engine::PhysicsWorld>().ResetHistory();
    const bool kept = race.gameMode == GameMode::StoryMode || race.gameMode == GameMode::Training;
    std::optional<std::pair<GameMode, int>>& lastKept = engine::Runtime::current().RunState<Installed>().lastKept;
    if (!race.replay) lastKept.reset();
    if (race.replay) {
        ReplaySession& session = ReplaySession::Current();
        if (!session.Active()) return;
        controller.gameObject().AddComponent<ReplayPlayer>().Initialize(controller, session.SharedReplay());
        if (const engine::Template* controls = engine::Templates::Find(UI_ReplayControls::kTemplatePath); controls && *controls)
            engine::Instantiate(*controls, controller._gameRoomUI.get());
    } else if (kept && race.PlayerSlot() >= 0) {
        auto& recorder = controller.gameObject().AddComponent<ReplayRecorder>();
        recorder.Initialize(controller);
        recorder.onRecorded = [](const RaceReplay& replay, const GhostLap* lap) {
            ReplayFiles::Keep(replay, lap);
            engine::Runtime::current().RunState<Installed>().lastKept = std::pair{replay.gameMode, replay.levelID};
        };
    }
    // The ghost steps before the bikes too; it changes nothing of the race, replayed or not.
    if (kept && race.PlayerSlot() >= 0 && GhostRider::RidesIn(race.gameMode))
        if (std::optional<GhostLap> lap = ReplayFiles::ReadGhost(race.levelData.LevelID()))
            controller.gameObject().AddComponent<GhostRider>().Initialize(controller, std::move(*lap));
}

bool LastRaceKept(GameMode mode, int levelID) {
    const auto& kept = engine::Runtime::current().RunState<Installed>().lastKept;
    return kept && kept->first == mode && kept->second == levelID;
}

bool WatchLastRace(std::string* why, std::optional<ReplayReturn> back) {
    if (ReplayRecorder* recorder = engine::FindObjectOfType<ReplayRecorder>()) recorder->KeepNow();
    ReplayReadResult read = ReplayFiles::Read(ReplayFiles::LastRace());
    if (!read.replay) {
        engine::Debug::LogWarning("Replays: the last race cannot be watched (" + read.error + ")");
        if (why) *why = read.error;
        return false;
    }
    return ReplaySession::Current().Start(std::move(*read.replay), why, std::move(back));
}

void RunFrames(engine::Runtime& runtime, double realSeconds) {
    std::vector<double>& frames = runtime.RunState<Installed>().frames;
    ReplaySession& session = ReplaySession::Current();
    session.PlanFrames(realSeconds, frames);
    const uint64_t plan = session.Run();
    engine::RenderSystem& render = engine::RenderSystem::Get();
    const bool recorded = session.PlannedRecorded();
    // Frames that are not the race's (the game's pause menu over a replay) must not move its
    // random draws on: whatever they draw is put back.
    const bool aside = session.Running() && !recorded;
    for (size_t i = 0; i < frames.size(); ++i) {
        render.SetDrawing(i + 1 == frames.size());
        const engine::Random::State draws = engine::Random::GetState();
        const double realtime = runtime.time().realtime;
        runtime.Frame(frames[i]);
        if (aside) {
            engine::Random::SetState(draws);
            runtime.time().realtime = runtime.time().unscaledTime = realtime;
        }
        if (!recorded || frames[i] == 0.0) continue;
        // Paused inside a recorded frame (the back key opens the pause menu): it ran no time,
        // so it and the rest run again once the game goes on. A jump back inside the plan
        // starts the race again: the rest of the plan was for the race left behind.
        if (engine::Time::deltaTime() == 0.0f || !session.FrameRan(plan)) break;
        // The standings are compared right after the last recorded frame, before anything
        // else runs on them.
        if (session.Ended())
            if (ReplayPlayer* player = session.Player()) player->CheckAgainstRecording();
    }
    render.SetDrawing(true);
}

}  // namespace RaceReplays
