// The four skins of one rider in a race: the player's from the skins manager, the computer
// riders' from the bot roster.
#pragma once
#include <memory>

#include "game/economy/SkinData.h"

// Shares ownership of its skins, so a skin lives at least as long as this object points to it. Any
// of the four may be null, and all are after default construction. Head and body have the same
// type, so swapping those two arguments still compiles.
class RaceParticipantSkinData {
public:
    RaceParticipantSkinData() = default;
    RaceParticipantSkinData(std::shared_ptr<BodySkinData> head, std::shared_ptr<BodySkinData> body,
                            std::shared_ptr<BikeSkinData> bike,
                            std::shared_ptr<TraceSkinData> trace)
        : headSkin(std::move(head)),
          bodySkin(std::move(body)),
          bikeSkin(std::move(bike)),
          traceSkin(std::move(trace)) {}

    // The reference is to the member itself: after a later SetHeadSkin it shows the new skin. Copy
    // the pointer to keep the old one.
    const std::shared_ptr<BodySkinData>& HeadSkin() const { return headSkin; }
    // Null is accepted and empties the slot.
    void SetHeadSkin(std::shared_ptr<BodySkinData> s) { headSkin = std::move(s); }
    const std::shared_ptr<BodySkinData>& BodySkin() const { return bodySkin; }
    void SetBodySkin(std::shared_ptr<BodySkinData> s) { bodySkin = std::move(s); }
    const std::shared_ptr<BikeSkinData>& BikeSkin() const { return bikeSkin; }
    void SetBikeSkin(std::shared_ptr<BikeSkinData> s) { bikeSkin = std::move(s); }
    const std::shared_ptr<TraceSkinData>& TraceSkin() const { return traceSkin; }
    void SetTraceSkin(std::shared_ptr<TraceSkinData> s) { traceSkin = std::move(s); }

private:
    std::shared_ptr<BodySkinData> headSkin;
    std::shared_ptr<BodySkinData> bodySkin;
    std::shared_ptr<BikeSkinData> bikeSkin;
    std::shared_ptr<TraceSkinData> traceSkin;
};
