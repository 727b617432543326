// The speedway program's options, parsed from the command line into plain values. Kept in
// a header so the tests can parse without starting the program.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace speedway {

// A window's size in points, from "--window 1280x720".
struct WindowShape {
    int width = 0, height = 0;
    bool operator==(const WindowShape&) const = default;
};
inline constexpr int kMinimumWindowSide = 240, kMaximumWindowSide = 16384;

struct Options {
    bool headless = false;
    std::string scene = "LoadingScene";
    int frames = 600;                   // frames of 1/60 s to run headless
    bool framesGiven = false;           // --frames was given: a windowed run stops after them too
    std::string dataDir = {};           // empty: SPEEDWAY_DATA_DIR, else the system's folder
    std::optional<uint32_t> seed = {};  // empty: a fresh seed each run (logged)
    std::string screenshot = {};        // PNG to write after the last frame; empty for none
    std::vector<std::string> settings = {};  // "key=value" overrides of the game's settings
    bool autopilot = false;              // the computer steers the player's bike
    std::string replay = {};             // a replay to watch ("last": the last race ridden)
    std::optional<WindowShape> window = {};  // empty: the size the last run left, or 1280 x 720
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is valid
    bool ok() const { return error.empty(); }
};

inline constexpr std::array<engine::OptionSpec, 11> kOptionSpecs{{
    {.name = "headless", .help = "run without window or sound on a fixed clock"},
    {.name = "scene", .valueName = "NAME", .help = "scene to open directly (default LoadingScene, the game's start)"},
    {.name = "window", .valueName = "WxH",
     .help = "window size in points, e.g. 1280x720 or 720x1280 (remembered for the next run)"},
    {.name = "frames", .valueName = "N",
     .help = "frames of 1/60 s to run, then stop (default 600 headless; a window runs on)"},
    {.name = "data-dir", .valueName = "DIR",
     .help = "folder for saves and settings (also SPEEDWAY_DATA_DIR)"},
    {.name = "seed", .valueName = "N", .help = "seed of the random generator (0 to 4294967295)"},
    {.name = "screenshot", .valueName = "PNG",
     .help = "write the last frame to a PNG file (needs the renderer)"},
    {.name = "set", .valueName = "KEY=VALUE",
     .help = "override a game setting, e.g. server.url=http://127.0.0.1:8080/ (repeatable)"},
    {.name = "autopilot", .help = "the computer steers your bike in a race (demos, screenshots)"},
    {.name = "replay", .valueName = "FILE",
     .help = "watch a replay: a .replay file, or 'last' for the last race ridden (kept in the data folder)"},
    {.name = "help", .help = "show this text", .shortName = 'h'},
}};

inline std::string Usage() { return engine::CommandLine::Usage("speedway", kOptionSpecs); }

// "1280x720" (or "1280X720"); empty when it is not two whole numbers within the limits.
inline std::optional<WindowShape> ParseWindowShape(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = engine::CommandLine::ParseInteger(text.substr(0, x), kMinimumWindowSide, kMaximumWindowSide);
    const auto h = engine::CommandLine::ParseInteger(text.substr(x + 1), kMinimumWindowSide, kMaximumWindowSide);
    if (!w || !h) return std::nullopt;
    return WindowShape{static_cast<int>(*w), static_cast<int>(*h)};
}

inline ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    using engine::CommandLine;
    ParsedOptions out;
    const CommandLine cl = CommandLine::Parse(kOptionSpecs, args);
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    if (!cl.ok()) return fail(cl.error());
    if (!cl.positionals().empty())
        return fail("unexpected argument '" + cl.positionals().front() + "'");

    Options& o = out.options;
    o.headless = cl.Has("headless");
    o.help = cl.Has("help");
    o.autopilot = cl.Has("autopilot");
    if (auto v = cl.Value("scene")) {
        if (v->empty()) return fail("option '--scene' needs a scene name");
        o.scene = *v;
    }
    if (auto v = cl.Value("frames")) {
        auto n = CommandLine::ParseInteger(*v, 0, std::numeric_limits<int>::max());
        if (!n) return fail("option '--frames' needs a whole number of frames, not '" + *v + "'");
        o.frames = static_cast<int>(*n);
        o.framesGiven = true;
    }
    if (auto v = cl.Value("data-dir")) {
        if (v->empty()) return fail("option '--data-dir' needs a folder");
        o.dataDir = *v;
    }
    if (auto v = cl.Value("seed")) {
        auto n = CommandLine::ParseInteger(*v, 0, std::numeric_limits<uint32_t>::max());
        if (!n) return fail("option '--seed' needs a number from 0 to 4294967295, not '" + *v + "'");
        o.seed = static_cast<uint32_t>(*n);
    }
    if (auto v = cl.Value("replay")) {
        if (v->empty()) return fail("option '--replay' needs a replay file or 'last'");
        o.replay = *v;
    }
    if (auto v = cl.Value("screenshot")) {
        if (v->empty()) return fail("option '--screenshot' needs a file name");
        o.screenshot = *v;
    }
    if (auto v = cl.Value("window")) {
        o.window = ParseWindowShape(*v);
        if (!o.window)
            return fail("option '--window' needs WIDTHxHEIGHT, each from " + std::to_string(kMinimumWindowSide) +
                        " to " + std::to_string(kMaximumWindowSide) + ", not '" + *v + "'");
    }
    for (const std::string& v : cl.Values("set")) {
        const size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0)
            return fail("option '--set' needs KEY=VALUE, not '" + v + "'");
        o.settings.push_back(v);
    }
    return out;
}

// Skips the program name. With argc 0 nothing is skipped, since argv + 1 would lie past the end of
// the range.
inline ParsedOptions ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ParseOptions(args);
}

}  // namespace speedway
