/*
 * Dresses the bots of a race from a wardrobe whose names are resolved against the skins catalogue
 * on reading. GetRaceSkins works on copies of the lists: it takes out the player's pieces, then
 * for each bot draws either a whole set or single pieces and takes those out too. Pieces are
 * matched by identity or name throughout.
 */
#include "game/opponents/AISkinsData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/economy/SkinsLibrary.h"

namespace {

template <class A, class B>
bool SamePiece(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    // An absent piece matches nothing, not even another absent one. Removing a null piece
    // therefore changes nothing, and a set without a head or body never passes the check in
    // GetRaceSkins.
    if (!a || !b) return false;
    // Both sides are cast to the common base, so pointers of different skin types can be compared.
    return static_cast<const SkinData*>(a.get()) == static_cast<const SkinData*>(b.get()) ||
           a->name == b->name;
}

template <class T, class P>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<P>& piece) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& e) { return SamePiece(e, piece); });
}

template <class T, class P>
void RemovePiece(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<P>& piece) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return SamePiece(e, piece); });
    if (it != list.end()) list.erase(it);
}

template <class T>
std::shared_ptr<T> RandomMember(const std::vector<std::shared_ptr<T>>& list) {
    if (list.empty()) return nullptr;
    // The draw has to exclude its upper end, as size() is one past the last index.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Names of `key` resolved to catalogue skins of kind T; unknown names are logged and skipped.
template <class T>
std::vector<std::shared_ptr<T>> ReadPieces(const nlohmann::json& j, const char* key, SkinType kind,
                                           const SkinsLibrary* library) {
    std::vector<std::shared_ptr<T>> pieces;
    std::vector<std::string> names;
    if (!engine::DataRead::Field(j, key, names)) return pieces;
    for (const std::string& name : names) {
        auto skin = library ? std::dynamic_pointer_cast<T>(library->FindSkin(name)) : nullptr;
        // Helmets and suits share the type BodySkinData, so the cast alone would let a suit into
        // the heads list; the kind check tells them apart.
        if (skin && skin->skinType == kind)
            pieces.push_back(std::move(skin));
        else
            engine::Debug::LogError("Bot wardrobe: '" + name + "' in " + key +
                                    " is no skin of that kind in the catalogue");
    }
    return pieces;
}

}  // namespace

std::vector<RaceParticipantSkinData> AISkinsData::GetRaceSkins(
    const RaceParticipantSkinData& playerSkin, int count) const {
    // These copies shrink as bots are dressed. The wardrobe itself has to stay whole for the next
    // race.
    auto heads = headsSkins;
    auto bodies = bodySkins;
    auto bikes = bikeSkins;
    auto traces = traceSkins;
    auto freeSets = sets;
    RemovePiece(heads, playerSkin.HeadSkin());
    RemovePiece(bodies, playerSkin.BodySkin());
    RemovePiece(bikes, playerSkin.BikeSkin());
    RemovePiece(traces, playerSkin.TraceSkin());

    std::vector<RaceParticipantSkinData> outfits;
    outfits.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<BodySkinData> head, body;
        std::shared_ptr<TraceSkinData> trace;
        const float r = engine::Random::Range(0.0f, 100.0f);
        // With setsProbability 40, a draw of 70 takes a set and a draw of 25 picks single pieces.
        if (setsProbability < r) {
            // Each drawn set is erased whether it fits or not, so the loop ends. Dropping a misfit
            // for good loses nothing: heads and bodies only shrink during the call, so it could
            // not fit a later bot either.
            while (!freeSets.empty()) {
                const int at = engine::Random::Range(0, static_cast<int>(freeSets.size()));
                std::shared_ptr<SkinsSet> set = freeSets[static_cast<size_t>(at)];
                freeSets.erase(freeSets.begin() + at);
                // The set's head and body must both still be free. Its trace is not checked and
                // may repeat one already worn.
                if (set && Contains(heads, set->headSkin) && Contains(bodies, set->bodySkin)) {
                    head = set->headSkin;
                    body = set->bodySkin;
                    trace = set->traceSkin;
                    break;
                }
            }
        } else {
            head = RandomMember(heads);
            body = RandomMember(bodies);
            trace = RandomMember(traces);
        }
        // The bike is drawn separately in both cases. The order of draws matters to a seeded run:
        // moving one changes every outfit after it.
        std::shared_ptr<BikeSkinData> bike = RandomMember(bikes);
        // Taking the pieces out here keeps the next bot from wearing them. With two helmets left
        // and three bots dressed piece by piece, the third gets no head piece.
        RemovePiece(heads, head);
        RemovePiece(bodies, body);
        RemovePiece(bikes, bike);
        RemovePiece(traces, trace);
        // Added even when pieces are absent, because DealBots indexes the result by bot number.
        outfits.emplace_back(head, body, bike, trace);
    }
    return outfits;
}

void from_json(const nlohmann::json& j, AISkinsData& data) {
    data = AISkinsData{};
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "setsProbability", data.setsProbability, {0.0f, 100.0f});
    engine::DataRead::Field(j, "skinsProbability", data.skinsProbability, {0.0f, 100.0f});

    // Held until the end of the function, so the raw pointer handed to ReadPieces stays valid.
    const std::shared_ptr<SkinsLibrary> library = SkinsLibrary::Shared();
    if (!library)
        engine::Debug::LogError("Bot wardrobe: no skins catalogue, the bots wear nothing");
    data.headsSkins = ReadPieces<BodySkinData>(j, "headsSkins", SkinType::Helmet, library.get());
    data.bodySkins = ReadPieces<BodySkinData>(j, "bodySkins", SkinType::Body, library.get());
    data.bikeSkins = ReadPieces<BikeSkinData>(j, "bikeSkins", SkinType::Bike, library.get());
    data.traceSkins = ReadPieces<TraceSkinData>(j, "traceSkins", SkinType::Trace, library.get());
    // Sets are matched by exact name and the first match is taken. Without a catalogue every name
    // ends in the error below and the list stays empty.
    if (std::vector<std::string> names; engine::DataRead::Field(j, "sets", names)) {
        for (const std::string& name : names) {
            std::shared_ptr<SkinsSet> found;
            if (library)
                for (const auto& set : library->skinSets)
                    if (set && set->name == name) {
                        found = set;
                        break;
                    }
            if (found)
                data.sets.push_back(std::move(found));
            else
                engine::Debug::LogError("Bot wardrobe: set '" + name + "' is not in the catalogue");
        }
    }
}
