/*
 * Writes a ghost lap as JSON text and reads it back, testing each field before it is taken. Poses
 * travel as one flat list of whole numbers, three to a pose: x, z, yaw. FromJson fills a local lap
 * and returns it only after the last check, so the caller gets a complete lap or nothing.
 */
#include "game/replay/GhostLap.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/core/JsonFields.h"

namespace {
using Json = nlohmann::json;

// Used for both writing and reading, so the two must change together, along with kVersion. They
// are doubles so that dividing a whole number keeps its fraction: 1234 / 100.0 gives 12.34.
constexpr double kCentimetres = 100.0, kTenths = 10.0;
constexpr long long kMaxCoordinate = 10'000'000;  // 100 km in centimetres
}  // namespace

std::string GhostLap::ToJson() const {
    Json poseList = Json::array();
    for (const GhostPose& p : poses) {
        // A pose at x 1.5, z -2 with yaw 90 adds 150, -200, 900.
        poseList.push_back(std::lround(p.x * kCentimetres));
        poseList.push_back(std::lround(p.z * kCentimetres));
        poseList.push_back(std::lround(p.yaw * kTenths));
    }
    Json bends = Json::array();
    for (float t : bendTimes) bends.push_back(JsonFields::ShortestDouble(t));
    Json j{{"format", kFormat}, {"version", kVersion}, {"levelID", levelID}, {"lap", lap},
           {"lapTime", JsonFields::ShortestDouble(lapTime)}, {"bendTimes", bends}, {"poses", poseList}};
    return j.dump();
}

std::optional<GhostLap> GhostLap::FromJson(std::string_view text, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<GhostLap> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!JsonFields::ParseObject(text, why)) return std::nullopt;
    // Parsed with exceptions off: bad text gives a discarded value, which the object test below
    // turns away, instead of a throw.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    // find + is_string: value() throws when the member is there with another type.
    const auto format = j.find("format");
    if (format == j.end() || !format->is_string() || format->get<std::string>() != kFormat)
        return fail("not a ghost lap");
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() != kVersion)
        return fail("a ghost lap of another version");
    GhostLap lap;
    const auto level = j.find("levelID");
    const auto lapNumber = j.find("lap");
    // The range is tested on the wide integer, before the cast to 32 bits could change the value.
    if (lapNumber == j.end() || !lapNumber->is_number_integer() || lapNumber->get<long long>() < 1 ||
        lapNumber->get<long long>() > 100)
        return fail("a ghost lap without its lap number");
    lap.lap = static_cast<int32_t>(lapNumber->get<long long>());
    const auto time = j.find("lapTime");
    const auto bends = j.find("bendTimes");
    const auto poses = j.find("poses");
    if (level == j.end() || !level->is_number_integer() || time == j.end() || !time->is_number() ||
        bends == j.end() || !bends->is_array() || poses == j.end() || !poses->is_array())
        return fail("a ghost lap without its fields");
    const long long id = level->get<long long>();
    const double seconds = time->get<double>();
    if (id < 0 || id > 1'000'000 || !std::isfinite(seconds) || seconds <= 0.0 || seconds > 3600.0)
        return fail("a ghost lap out of range");
    lap.levelID = static_cast<int32_t>(id);
    lap.lapTime = static_cast<float>(seconds);
    if (bends->size() > kMaxBends) return fail("too many bends");
    for (const Json& b : *bends) {
        // Bends are compared with the lap time as read, in double, so one exactly at the lap's end
        // passes.
        if (!b.is_number() || !std::isfinite(b.get<double>()) || b.get<double>() < 0.0 || b.get<double>() > seconds)
            return fail("a bend time out of range");
        lap.bendTimes.push_back(static_cast<float>(b.get<double>()));
    }
    // Six numbers make two poses, seven are refused. An empty list is refused too, so a lap that
    // was read has at least one pose for PoseAt.
    if (poses->size() % 3 != 0 || poses->empty() || poses->size() / 3 > kMaxPoses) return fail("damaged poses");
    for (size_t i = 0; i < poses->size(); i += 3) {
        long long v[3];
        for (size_t k = 0; k < 3; ++k) {
            const Json& n = (*poses)[i + k];
            if (!n.is_number_integer()) return fail("damaged poses");
            v[k] = n.get<long long>();
            // One limit serves all three numbers; for the heading, in tenths, it comes to a
            // million degrees either way.
            if (v[k] < -kMaxCoordinate || v[k] > kMaxCoordinate) return fail("a pose out of range");
        }
        lap.poses.push_back({static_cast<float>(v[0] / kCentimetres), static_cast<float>(v[1] / kCentimetres),
                             static_cast<float>(v[2] / kTenths)});
    }
    return lap;
}
