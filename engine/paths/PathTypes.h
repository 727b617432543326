// Small enumerations shared by the path classes.
#pragma once

namespace engine {

// Where a Bezier path's points may lie. In xz every point is kept at y = 0 (flat tracks).
enum class PathSpace { xyz, xz };

// What a distance or time query does past either end of the path.
enum class EndOfPathInstruction {
    Loop,     // wrap round: d < 0 or d > length continues from the other end
    Reverse,  // ping-pong: run back along the path after reaching an end
    Stop,     // clamp to the nearest end
};

}  // namespace engine
