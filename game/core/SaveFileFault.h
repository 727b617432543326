// What the game does with a file of the player's it cannot use (bad Base64, bad padding,
// invalid JSON): say so in the log and keep the file as "<name>.bad", so the fresh file
// written next never destroys the player's data.
#pragma once
#include <string>
#include <string_view>

struct SaveFileFault {
    // Logs the error "<what> could not be read from '<path>' (<why>); using defaults" and
    // moves the file to "<path>.bad".
    static void Report(std::string_view what, const std::string& path, std::string_view why);
};
