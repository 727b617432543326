/*
 * Turns a rider's skins into names and back through SkinsManager, with both directions using the
 * same order: head, body, bike, trace.
 */
#include "game/replay/ReplaySkins.h"

#include <memory>

#include "game/economy/SkinsManager.h"

namespace ReplaySkins {

namespace {
template <class T>
std::string NameOf(const std::shared_ptr<T>& skin) {
    return skin ? skin->name : std::string();
}

template <class T>
std::shared_ptr<T> Find(const SkinsManager* skins, const std::string& name) {
    if (!skins || name.empty()) return nullptr;
    // The cast gives null when the name belongs to a skin of another kind, so a wrong name ends as
    // an empty skin just like an unknown one.
    return std::dynamic_pointer_cast<T>(skins->GetSkin(name));
}
}  // namespace

std::array<std::string, 4> Names(const RaceParticipantSkinData& s) {
    return {NameOf(s.HeadSkin()), NameOf(s.BodySkin()), NameOf(s.BikeSkin()), NameOf(s.TraceSkin())};
}

RaceParticipantSkinData FromNames(const std::array<std::string, 4>& names) {
    const SkinsManager* skins = SkinsManager::instance();
    // Slots 0 and 1 are both looked up as BodySkinData: a head skin has the same type as a body
    // skin.
    return RaceParticipantSkinData(Find<BodySkinData>(skins, names[0]), Find<BodySkinData>(skins, names[1]),
                                   Find<BikeSkinData>(skins, names[2]), Find<TraceSkinData>(skins, names[3]));
}

}  // namespace ReplaySkins
