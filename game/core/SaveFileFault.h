// What the game does with a file of the player's it cannot use (bad Base64, bad padding,
// invalid JSON): say so in the log and keep the file as "<name>.bad", so the fresh file
// written next never destroys the player's data. A file that reads but holds values the
// readers refuse (out of range, beyond float range, of the wrong kind) is used with those
// values at their defaults, and copied to "<name>.bad" as it was.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/DataRead.h"

struct SaveFileFault {
    // Logs the error "<what> could not be read from '<path>' (<why>); using defaults" and
    // moves the file to "<path>.bad".
    static void Report(std::string_view what, const std::string& path, std::string_view why);

    // Alive while a player's file is read: the readers' refusals are gathered, then Finish
    // logs each with the file and key and, when there was any, copies the file to
    // "<path>.bad" (the original stays for this run to use).
    class RefusedValues {
    public:
        RefusedValues(std::string_view what, std::string path);
        RefusedValues(const RefusedValues&) = delete;
        RefusedValues& operator=(const RefusedValues&) = delete;
        // The number of values refused.
        int Finish();

    private:
        std::string what_;
        std::string path_;
        engine::DataRead::Source source_;
        engine::DataRead::ReportCapture capture_;
    };
};
