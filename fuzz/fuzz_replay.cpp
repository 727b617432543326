// The replay and ghost-lap readers: a file from the data folder (or handed to
// `speedway --replay`) is read whole or refused with a reason, never half-read. A replay
// that is read must write a text that reads back to the same text.
// Input: the kind on the first line ("replay" or "ghost"), the file's content after.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/replay/GhostLap.h"
#include "game/replay/RaceReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    auto [kind, content] = fuzz::SplitFirstLine(data, size);
    if (kind == "replay") {
        const ReplayReadResult read = RaceReplayReader::FromJson(content);
        fuzz::Check(read.replay.has_value() == read.error.empty(), "a replay both read and refused");
        if (!read.replay) return 0;
        const std::string written = read.replay->ToJson();
        const ReplayReadResult again = RaceReplayReader::FromJson(written);
        fuzz::Check(again.replay.has_value(), "a written replay does not read");
        fuzz::Check(again.replay->ToJson() == written, "a written replay reads as something else");
    } else if (kind == "ghost") {
        const std::optional<GhostLap> lap = GhostLap::FromJson(content);
        if (!lap) return 0;
        fuzz::Check(!lap->Empty(), "an empty ghost lap was read");
        const std::optional<GhostLap> again = GhostLap::FromJson(lap->ToJson());
        fuzz::Check(again.has_value() && again->ToJson() == lap->ToJson(), "a written ghost lap reads as something else");
    } else {
        return -1;
    }
    return 0;
}
