// Every data file the game ships, matched to the reader the game reads it with and to the
// scene whose headless run reads it first. The damaged-data sweep and the fuzz targets drive
// the game's own readers through this table; a data file without an entry fails the sweep.
// It reads only; it checks nothing beyond what the readers do (speedway-data check does).
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace content::DataTables {

struct Table {
    // A resource path ("PlayerLevels"), or a folder prefix ending in '/' or '_'
    // ("Lighting/", "Stadiums/Stadium_"): the first entry that matches a file reads it.
    std::string_view pattern;
    // The scene whose start reads the file ("Stadium_001"); "own" for a stadium scene's
    // description, which its own scene reads.
    std::string_view scene;
    // Reads the file at `resourcePath` (no extension) as the game does and uses what it read
    // the way the game would, logging what it refuses. Needs a runtime.
    void (*read)(const std::string& resourcePath);
};

std::span<const Table> All();

// The entry reading `resourcePath`, or nullptr.
const Table* Find(std::string_view resourcePath);

// The scene a headless run of the game starts with to read `resourcePath`.
std::string SceneFor(std::string_view resourcePath);

}  // namespace content::DataTables
