// Every JSON data table through the game's own reader. Input: the table's resource path on
// the first line ("Stadiums/Stadium_001"), its text after; the text stands in for that file
// of data/ while content::DataTables reads it; a stadium's ovals are then laid as the
// builder lays them. Seeds: the shipped tables.
#include <cstddef>
#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "content/data/DataTables.h"
#include "content/scenes/StadiumDescription.h"
#include "engine/core/Assets.h"
#include "engine/paths/VertexPath.h"
#include "engine/testing/OvalPath.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The paths the stadium builder lays from a description: the track's centre line, the band
// and the racing lines, each sampled and asked for points as the race asks.
void LayTheOvals(const std::string& resource) {
    const auto d = engine::Assets::Load<content::StadiumDescription>(resource);
    if (!d) return;
    std::vector<std::pair<float, float>> ovals = {{d->trackRadius, d->straightHalfLength},
                                                  {d->BandRadius(), d->straightHalfLength},
                                                  {d->InsideEdgeRadius(), d->straightHalfLength}};
    for (const content::RacingLineDescription& line : d->racingLines)
        ovals.emplace_back(d->trackRadius + line.offset, d->straightHalfLength);
    for (auto [radius, straight] : ovals) {
        const engine::VertexPath path(engine::testing::MakeOvalBezier(radius, straight), 0.5f);
        for (float at : {0.0f, 0.25f, 0.5f, 0.99f}) (void)path.GetPointAtDistance(at * path.length());
        (void)path.Project({d->trackRadius, 0.0f, 0.0f});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const auto [resource, text] = fuzz::SplitFirstLine(data, size);
    const std::string file = resource + ".json";
    if (!fuzz::IsShippedFile(file)) return -1;  // not a table: keep it out of the corpus
    const content::DataTables::Table* table = content::DataTables::Find(resource);
    if (!table) return -1;
    const fuzz::ReplacedFile replaced(file, text);
    table->read(resource);
    if (resource.starts_with("Stadiums/Stadium_")) LayTheOvals(resource);
    return 0;
}
