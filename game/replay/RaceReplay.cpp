/*
 * Turns a recorded race into JSON text and back. The long lists, ticks per frame and inputs per
 * step, are packed as run-length text by EncodeRuns and unpacked by DecodeRuns. Reading goes from
 * format and version through the set-up to frames, laps and result, and later checks lean on
 * earlier ones: the steps and lap frames are held against the frames already read. The replay is
 * built in a local object and handed over after the last check, so a result carries a replay or an
 * error.
 */
#include "game/replay/RaceReplay.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/JsonFields.h"

namespace {

using Json = nlohmann::json;

Json SkinsJson(const std::array<std::string, 4>& skins) {
    Json list = Json::array();
    for (const std::string& s : skins) list.push_back(s);
    return list;
}

// Needs exactly as many entries as the array holds. The target is written while checking, so after
// a false return it may be half filled; FromJson then drops the whole replay.
bool ReadSkins(const Json& j, std::array<std::string, 4>& skins) {
    if (!j.is_array() || j.size() != skins.size()) return false;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (!j[i].is_string()) return false;
        skins[i] = j[i].get<std::string>();
        if (skins[i].size() > 200) return false;
    }
    return true;
}

// Both bounds are inclusive. `out` is written only on success, and the range is tested in long
// long, before the cast to the narrower type.
template <class T>
bool ReadInteger(const Json& j, std::string_view key, T& out, long long lo, long long hi) {
    auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_number_integer()) return false;
    long long v = 0;
    // The JSON library keeps non-negative numbers as unsigned. One above the signed maximum, such
    // as 9223372036854775808, would turn negative when converted, so it is refused first.
    if (it->is_number_unsigned()) {
        const auto u = it->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
        v = static_cast<long long>(u);
    } else {
        v = it->get<long long>();
    }
    if (v < lo || v > hi) return false;
    out = static_cast<T>(v);
    return true;
}

bool ReadFloat(const Json& j, std::string_view key, float& out) {
    auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // The limit is far inside float's range, so the narrowing below cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

// Clocks: seconds since the engine started, up to a year.
bool ReadDouble(const Json& j, std::string_view key, double& out) {
    auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0.0 || v > 3.2e7) return false;
    out = v;
    return true;
}

bool ReadBool(const Json& j, std::string_view key, bool& out) {
    auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// The pointer leads into `j` itself and is valid only while `j` lives unchanged; an absent key
// gives nullptr.
const Json* Member(const Json& j, std::string_view key) {
    auto it = j.find(std::string(key));
    return it == j.end() ? nullptr : &*it;
}

bool ReplayableMode(GameMode mode) { return mode == GameMode::StoryMode || mode == GameMode::Training; }

}  // namespace

// Equal neighbours become value, 'x', count, and a single value stands alone: 2, 2, 2, 5 is
// written "2x3 5". An empty list gives an empty text.
std::string RaceReplayReader::EncodeRuns(const std::vector<uint16_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size();) {
        size_t j = i + 1;
        while (j < values.size() && values[j] == values[i]) ++j;
        if (!out.empty()) out += ' ';
        out += std::to_string(values[i]);
        if (j - i > 1) out += 'x' + std::to_string(j - i);
        i = j;
    }
    return out;
}

// The reverse of EncodeRuns, and strict: "2x3 5" gives 2, 2, 2, 5, while a value out of range, a
// count below 2, a doubled space or a space at the end gives nullopt. An empty text is a valid
// empty list, so a caller that needs entries must test for that.
std::optional<std::vector<uint16_t>> RaceReplayReader::DecodeRuns(std::string_view text, uint16_t minValue,
                                                                  uint16_t maxValue, size_t maxCount) {
    std::vector<uint16_t> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        unsigned value = 0;
        auto [afterValue, ec] = std::from_chars(p, end, value);
        // from_chars skips no blanks and takes no minus sign for an unsigned value, and it reports
        // a number too large for the type, so such texts end here.
        if (ec != std::errc{} || value < minValue || value > maxValue) return std::nullopt;
        p = afterValue;
        size_t count = 1;
        if (p < end && *p == 'x') {
            auto [afterCount, ec2] = std::from_chars(p + 1, end, count);
            if (ec2 != std::errc{} || count < 2) return std::nullopt;
            p = afterCount;
        }
        // Tested before the insert, so a short text with a huge count cannot claim the memory.
        // `out` never grows past maxCount, so the subtraction cannot wrap, as adding the count to
        // the size could.
        if (count > maxCount - out.size()) return std::nullopt;
        out.insert(out.end(), count, static_cast<uint16_t>(value));
        if (p < end) {
            if (*p != ' ' || p + 1 == end) return std::nullopt;
            ++p;
        }
    }
    return out;
}

// The keys and value types here are the ones FromJson asks for, so a change on one side needs the
// other, and a new kVersion if older files no longer fit.
std::string RaceReplay::ToJson() const {
    Json j = Json::object();
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["mode"] = static_cast<int32_t>(gameMode);
    j["levelID"] = levelID;
    j["seed"] = seed;
    j["playerSlot"] = playerSlot;
    j["autopilot"] = autopilot;
    j["steeringAssisted"] = steeringAssisted;
    j["clock"] = Json{{"time", clock.time}, {"fixedTime", clock.fixedTime}, {"accumulator", clock.accumulator},
                      {"realtime", clock.realtime}};
    j["playerSkills"] = playerSkills;
    j["playerSkins"] = SkinsJson(playerSkins);
    Json botList = Json::array();
    for (const ReplayBot& bot : bots) {
        Json b = Json::object();
        b["aiData"] = bot.aiData;
        b["aiName"] = bot.aiName;
        b["skins"] = SkinsJson(bot.skins);
        botList.push_back(std::move(b));
    }
    j["bots"] = std::move(botList);
    j["frameTicks"] = RaceReplayReader::EncodeRuns(frameTicks);
    // Copied into 16-bit values because EncodeRuns takes only those.
    j["inputs"] = RaceReplayReader::EncodeRuns(std::vector<uint16_t>(inputs.begin(), inputs.end()));
    j["lapFrames"] = lapFrames;
    Json result = Json::object();
    result["finished"] = finished;
    result["raceTime"] = JsonFields::ShortestDouble(raceTime);
    result["place"] = place;
    result["bestLapTime"] = JsonFields::ShortestDouble(bestLapTime);
    Json riderList = Json::array();
    for (const ReplayRider& r : riders)
        riderList.push_back(Json{{"slot", r.slot},
                                 {"place", r.place},
                                 {"time", JsonFields::ShortestDouble(r.time)},
                                 {"x", JsonFields::ShortestDouble(r.x)},
                                 {"z", JsonFields::ShortestDouble(r.z)}});
    result["riders"] = std::move(riderList);
    j["result"] = std::move(result);
    // dump throws on a string that is not valid UTF-8, so the names and skins must be.
    return j.dump();
}

ReplayReadResult RaceReplayReader::FromJson(std::string_view text) {
    ReplayReadResult out;
    // Clears the replay and returns a copy of `out`. otherVersion is left as it is, so a flag set
    // before the call reaches the caller.
    auto fail = [&out](std::string why) {
        out.replay.reset();
        out.error = std::move(why);
        return out;
    };
    std::string why;
    if (!JsonFields::ParseObject(text, &why)) return fail("not a replay file: " + why);
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a replay file: not a JSON object");
    const Json* format = Member(j, "format");
    if (!format || !format->is_string() || format->get<std::string>() != RaceReplay::kFormat)
        return fail("not a replay file: no \"format\": \"speedway-replay\"");
    const Json* version = Member(j, "version");
    if (!version || !version->is_number_integer()) return fail("damaged replay: no version");
    // Decided before the remaining fields are read, so a file of another version is reported as
    // that and not as damaged, whatever else it holds.
    if (version->get<long long>() != RaceReplay::kVersion) {
        out.otherVersion = true;
        const char* age = version->get<long long>() < RaceReplay::kVersion ? "an older" : "a newer";
        return fail(std::string("recorded by ") + age + " version of the game (replay version " + version->dump() +
                    "), this game plays replay version " + std::to_string(RaceReplay::kVersion) + " only");
    }

    RaceReplay r;
    int32_t mode = 0;
    // The range only keeps the number sensible; ReplayableMode makes the real choice.
    if (!ReadInteger(j, "mode", mode, 0, 100) || !ReplayableMode(static_cast<GameMode>(mode)))
        return fail("damaged replay: the mode is not a career race or a training");
    r.gameMode = static_cast<GameMode>(mode);
    if (!ReadInteger(j, "levelID", r.levelID, 0, 1'000'000)) return fail("damaged replay: levelID");
    if (!ReadInteger(j, "seed", r.seed, 0, std::numeric_limits<uint32_t>::max())) return fail("damaged replay: seed");
    if (!ReadInteger(j, "playerSlot", r.playerSlot, 0, 7)) return fail("damaged replay: playerSlot");
    if (!ReadBool(j, "autopilot", r.autopilot)) return fail("damaged replay: autopilot");
    if (!ReadBool(j, "steeringAssisted", r.steeringAssisted)) return fail("damaged replay: steeringAssisted");
    const Json* clock = Member(j, "clock");
    // The chain stops at the first clock that cannot be read, so the accumulator is compared only
    // once it has been filled in.
    if (!clock || !clock->is_object() || !ReadDouble(*clock, "time", r.clock.time) ||
        !ReadDouble(*clock, "fixedTime", r.clock.fixedTime) || !ReadDouble(*clock, "accumulator", r.clock.accumulator) ||
        !ReadDouble(*clock, "realtime", r.clock.realtime) || r.clock.accumulator > 1.0)
        return fail("damaged replay: clock");
    // The conversions to PlayerSkills and AIData can throw when a member is missing or has another
    // type; the catch turns that into an ordinary error.
    try {
        const Json* skills = Member(j, "playerSkills");
        if (!skills || !skills->is_object()) return fail("damaged replay: playerSkills");
        r.playerSkills = skills->get<PlayerSkills>();
        const Json* skins = Member(j, "playerSkins");
        if (!skins || !ReadSkins(*skins, r.playerSkins)) return fail("damaged replay: playerSkins");
        const Json* bots = Member(j, "bots");
        if (!bots || !bots->is_array() || bots->size() > RaceReplay::kMaxBots) return fail("damaged replay: bots");
        for (const Json& b : *bots) {
            ReplayBot bot;
            // An entry that is not an object gives three null pointers, and the test below refuses
            // it through the first.
            const Json* ai = b.is_object() ? Member(b, "aiData") : nullptr;
            const Json* name = b.is_object() ? Member(b, "aiName") : nullptr;
            const Json* botSkins = b.is_object() ? Member(b, "skins") : nullptr;
            if (!ai || !ai->is_object() || !name || !name->is_string() || !botSkins || !ReadSkins(*botSkins, bot.skins))
                return fail("damaged replay: a bot");
            bot.aiData = ai->get<AIData>();
            bot.aiName = name->get<std::string>();
            r.bots.push_back(std::move(bot));
        }
    } catch (const std::exception& e) {
        return fail(std::string("damaged replay: ") + e.what());
    }
    // A training may have an empty bot list; a career race may not.
    if (r.gameMode == GameMode::StoryMode && r.bots.empty()) return fail("damaged replay: a career race without bots");

    const Json* frames = Member(j, "frameTicks");
    const Json* inputs = Member(j, "inputs");
    if (!frames || !frames->is_string() || !inputs || !inputs->is_string()) return fail("damaged replay: no frames");
    // A frame must last at least one tick. For the inputs 0 is allowed, and the upper bound is the
    // value with all three flags set.
    auto frameTicks = DecodeRuns(frames->get_ref<const std::string&>(), 1, RaceReplay::kMaxFrameTicks, RaceReplay::kMaxFrames);
    auto steps = DecodeRuns(inputs->get_ref<const std::string&>(), 0,
                            RaceReplay::kLeft | RaceReplay::kRight | RaceReplay::kThrottle, RaceReplay::kMaxSteps);
    // An empty frame list is refused, but an empty input list passes.
    if (!frameTicks || frameTicks->empty()) return fail("damaged replay: frameTicks");
    if (!steps) return fail("damaged replay: inputs");
    r.frameTicks = std::move(*frameTicks);
    r.inputs.assign(steps->begin(), steps->end());
    // Fifty steps a second: more steps than the frames' time holds cannot be one race.
    uint64_t ticks = 0;
    for (uint16_t t : r.frameTicks) ticks += t;
    // Multiplying before dividing keeps parts of a second: frames adding up to two seconds allow 2
    // * 50 + 2 = 102 steps, half a second allows 27. The 2 leaves room at the ends.
    if (r.inputs.size() > ticks * 50 / RaceReplay::kTicksPerSecond + 2) return fail("damaged replay: more steps than time");

    const Json* laps = Member(j, "lapFrames");
    if (!laps || !laps->is_array() || laps->size() > 64) return fail("damaged replay: lapFrames");
    // Starting at -1 lets the first lap frame be 0. Each must be greater than the one before, so
    // 10, 10 is refused, and the last may equal the number of frames.
    int32_t previous = -1;
    for (const Json& f : *laps) {
        if (!f.is_number_integer()) return fail("damaged replay: lapFrames");
        const long long v = f.get<long long>();
        if (v <= previous || v > static_cast<long long>(r.frameTicks.size())) return fail("damaged replay: lapFrames");
        previous = static_cast<int32_t>(v);
        r.lapFrames.push_back(previous);
    }

    const Json* result = Member(j, "result");
    if (!result || !result->is_object() || !ReadBool(*result, "finished", r.finished) ||
        !ReadFloat(*result, "raceTime", r.raceTime) || !ReadInteger(*result, "place", r.place, 0, 8) ||
        !ReadFloat(*result, "bestLapTime", r.bestLapTime))
        return fail("damaged replay: result");
    const Json* riders = Member(*result, "riders");
    // One more than the bots, for the player.
    if (!riders || !riders->is_array() || riders->size() > RaceReplay::kMaxBots + 1) return fail("damaged replay: riders");
    for (const Json& rj : *riders) {
        // Made afresh for each entry and added only when all its fields were read.
        ReplayRider rider;
        if (!rj.is_object() || !ReadInteger(rj, "slot", rider.slot, 0, 7) || !ReadInteger(rj, "place", rider.place, 0, 8) ||
            !ReadFloat(rj, "time", rider.time) || !ReadFloat(rj, "x", rider.x) || !ReadFloat(rj, "z", rider.z))
            return fail("damaged replay: a rider");
        r.riders.push_back(rider);
    }
    out.replay = std::move(r);
    return out;
}
