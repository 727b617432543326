// The four parts of an oval lap and where a point lies within its part.
#pragma once
#include <cstdint>

// In the order of travel (anticlockwise seen from above): lower straight, right bend, upper
// straight, left bend. Stored as a 32-bit integer.
enum class StadiumPart : int32_t {
    LowerStraight = 0,
    UpperStraight = 1,
    LeftBend = 2,
    RightBend = 3
};

// A point's part and its progress through it, 0 at the part's start and 1 at its end in the
// direction of travel. Progress is not clamped for points beyond a bend's boundary.
struct StadiumPartProgress {
    StadiumPart stadiumPart = StadiumPart::LowerStraight;
    float progress = 0.0f;

    bool IsStraight() const {
        return stadiumPart == StadiumPart::LowerStraight ||
               stadiumPart == StadiumPart::UpperStraight;
    }
    bool IsBend() const {
        return stadiumPart == StadiumPart::LeftBend || stadiumPart == StadiumPart::RightBend;
    }
    bool IsLowerStraight() const { return stadiumPart == StadiumPart::LowerStraight; }
    bool IsUpperStraight() const { return stadiumPart == StadiumPart::UpperStraight; }
    bool IsLeftBend() const { return stadiumPart == StadiumPart::LeftBend; }
    bool IsRightBend() const { return stadiumPart == StadiumPart::RightBend; }
};
