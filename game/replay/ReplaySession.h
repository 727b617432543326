// Watching a replay: which recording runs, how fast, paused or not, and the frame times that
// the program's loop runs next. A replay runs on the recorded frames only: at 4 x four
// recorded frames pass in one frame's time, at 0.25 x one in four, and a paused replay or
// one at its end runs frames of no time, which show the race standing. Jumping to a lap runs
// ahead without drawing; a lap behind the current frame rides the race again from its start.
//
// One session per engine run (Current()). The race scene's ReplayPlayer attaches itself.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/race/RaceData.h"
#include "game/replay/RaceReplay.h"

class ReplayPlayer;

// Where the watching goes back to once the replay has stood at its end for a moment: the
// scene it was started from, with the race's record as it was there (the replay's own record
// stands in for it while the replay runs).
struct ReplayReturn {
    std::string scene;
    RaceData race;
};

class ReplaySession {
public:
    static constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr int kNormalSpeed = 2;
    // Recorded frames run at most in one program frame while watching (a slow machine falls
    // behind rather than into a spiral), and while running ahead to a lap.
    static constexpr int kMaxFramesPerStep = 8;
    static constexpr int kMaxFramesAhead = 1200;

    static ReplaySession& Current();

    // Seconds of the viewer's time the end stands before the watching goes back (with a return).
    static constexpr double kBackAfterSeconds = 3.0;

    // Fills the run's RaceData for the recording and asks for its stadium scene. False, with
    // the reason in `why`, when the level is not in this game's data. With `back`, the
    // watching goes back there at the end.
    bool Start(RaceReplay replay, std::string* why = nullptr, std::optional<ReplayReturn> back = std::nullopt);
    // The same recording again from its first frame, running ahead to `frame` recorded frames.
    void Restart(size_t aheadTo = 0);
    void Stop();
    bool HasReturn() const { return back_.has_value(); }
    // Ends the watching and goes back to where it was started, the race's record put back;
    // false, changing nothing, without a return.
    bool GoBack();
    // Viewer's seconds spent at the end of the recorded frames so far.
    double SecondsAtEnd() const { return atEnd_; }

    bool Active() const { return replay_ != nullptr; }
    const RaceReplay* Replay() const { return replay_.get(); }
    const std::shared_ptr<const RaceReplay>& SharedReplay() const { return replay_; }
    // The race scene is up and its frames are being run.
    bool Running() const;
    bool Ended() const { return replay_ && cursor_ >= replay_->frameTicks.size(); }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void TogglePaused() { paused_ = !paused_; }
    float Speed() const { return kSpeeds[static_cast<size_t>(speedIndex_)]; }
    void Faster();
    void Slower();
    // The lap being watched: 0 before "GO", then 1 to the laps ridden.
    int CurrentLap() const;
    int LapCount() const;
    // Runs (ahead, or again from the start) to the start of lap `lap` (1 = "GO").
    bool JumpToLap(int lap);
    size_t Cursor() const { return cursor_; }
    bool RunningAhead() const { return aheadTo_ > cursor_; }

    // The frame times to run for `realSeconds` of the viewer's time, in order. Before the
    // race scene is up: the real time itself (the loading screen runs on it).
    // While the game's own pause menu stands the race still (time scale 0): frames of real time,
    // which the race does not see (RaceReplays::RunFrames puts its clocks and draws back).
    // Planning moves nothing on: each recorded frame counts once it has run (FrameRan).
    void PlanFrames(double realSeconds, std::vector<double>& frames);
    // Whether the frames planned last are recorded ones.
    bool PlannedRecorded() const { return plannedRecorded_; }
    // One planned recorded frame ran whole. False when it no longer belongs to the race being
    // watched (a jump back asked for the race again from its start, the watching stopped): the
    // rest of that plan must not run.
    bool FrameRan(uint64_t plan);
    // Changes whenever the race being watched starts again or stops; the plans of another
    // run do not count.
    uint64_t Run() const { return run_; }

    // The race scene's player, when it is made and when it goes. A race scene made again by
    // anyone but Restart (the pause menu's restart) starts the recording from its first
    // frame; one left for another scene ends the watching.
    void Attach(ReplayPlayer& player);
    void Detach(ReplayPlayer& player);
    ReplayPlayer* Player() const { return player_.get(); }

private:
    void Load();

    std::shared_ptr<const RaceReplay> replay_;
    engine::Ref<ReplayPlayer> player_;
    bool restarting_ = false;  // the scene was asked for by Restart
    bool plannedRecorded_ = false;
    uint64_t run_ = 0;
    size_t cursor_ = 0;   // recorded frames run so far
    size_t aheadTo_ = 0;  // run ahead without drawing until the cursor is here
    double budget_ = 0.0; // viewer's seconds not yet spent on recorded frames
    bool paused_ = false;
    int speedIndex_ = kNormalSpeed;
    double atEnd_ = 0.0;
    std::optional<ReplayReturn> back_;
};
