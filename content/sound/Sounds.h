// The game's sounds by name. Each clip is made at its first Get in a runtime and shared after
// that; effects are synthesized then (milliseconds), the music is deferred (a few tenths of a
// second a piece): its samples are made when first played aloud or read, so a headless run,
// whose silent backend only keeps time, never renders it.
//
//   engine_loop     running engine, loops; pitch 0.5 = idle, 1 = 6000 rpm, 2 = full revs
//   engine_idle     idle before the start, loops at pitch 1
//   boost           the fast-start burst
//   offtrack_dirt   dirt spray in the infield, loops
//   impact_bike     contact with another bike
//   impact_band     contact with the band (air fence)
//   countdown_3_2   start beep for 3 and 2;  countdown_1 the same beep for 1
//   countdown_go    the start tone
//   button_click    menu buttons
//   loading         loading screen
//   music_menu      menu music, loops (stereo)
//   music_race_a    race music, loops (stereo)
//   music_race_b    race music, loops (stereo)
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

struct Sounds {
    // The clip of this name, made once per runtime; nullptr (and a warning) for an unknown name.
    static std::shared_ptr<engine::AudioClip> Get(std::string_view name);
    static bool Has(std::string_view name);
    // Every name Get knows, in the order above.
    static std::vector<std::string> Names();
    // Whether the sound is made to repeat seamlessly (set AudioSource::loop for it).
    static bool Loops(std::string_view name);
    // The race play list, in playing order.
    static std::vector<std::shared_ptr<engine::AudioClip>> RaceMusic();
};

}  // namespace content
