// What the bike tells its audio (BikeAudio, in the bike's children): the race's tachometer,
// which it revs with before the start, and the boost sound.
#pragma once

class Tachometer;

class IBikeAudio {
public:
    virtual ~IBikeAudio() = default;
    virtual void SetTachometer(Tachometer* tachometer) = 0;
    virtual void PlayBoostAudio() = 0;
};
