// Which of the menu tutorials are due, read from the saved state rather than from a script:
// the career's first level not yet completed, or the first engine upgrade not yet bought.
#pragma once

class TutorialsHelper {
public:
    // The career level whose completion ends the country and map level tutorials.
    static constexpr int kTutorialLevelId = 1;

    // The career's level 1 is not completed: the country and map level tutorials show.
    static bool IsCountryTutorialEnabled();
    // Level 1 is completed and the Engine skill is still at level 0: the player
    // development and equipment tutorials show.
    static bool IsPlayerTutorialEnabled();
};
