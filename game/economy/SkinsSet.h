// A set of helmet, suit and trace skins, bought and worn as a whole. It gives nothing beyond
// its members: its price and ownership are theirs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/economy/SkinData.h"

class SkinsSet {
public:
    std::string name;
    std::string previewImage;                   // sprite name
    SkinRarity setRarity = SkinRarity::Normal;  // the kind of card that buys it
    // Any member may be absent.
    std::shared_ptr<BodySkinData> headSkin;
    std::shared_ptr<BodySkinData> bodySkin;
    std::shared_ptr<TraceSkinData> traceSkin;

    // Every present member is unlocked (a set without members is).
    bool IsUnlocked() const;
    // The cost of the present members still locked; 0 once all are owned.
    int32_t GetPrice() const;

    // The present members in the order head, body, trace.
    template <class F>
    void ForEachMember(F&& f) const {
        if (headSkin) f(static_cast<SkinData&>(*headSkin));
        if (bodySkin) f(static_cast<SkinData&>(*bodySkin));
        if (traceSkin) f(static_cast<SkinData&>(*traceSkin));
    }
};
