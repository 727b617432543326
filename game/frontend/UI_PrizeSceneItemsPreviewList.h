// The prize scene's list of what the race gave: each item's view sits in a placeholder of
// its own and slides into place from hiddenOffset, one after another, with a sound at the
// first and at the last.
#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/math/Vector2.h"
#include "game/frontend/UI_ItemsPreviewList.h"

namespace engine {
class AudioSource;
}

class UI_PrizeSceneItemsPreviewList : public UI_ItemsPreviewList {
public:
    static constexpr const char* kPlaceholderName = "Item_Placeholder";
    static constexpr float kFirstSlideDelay = 0.3f;   // seconds before the first view moves
    static constexpr float kSlideInterval = 0.2f;     // seconds between two views
    static constexpr float kSlideRate = 10.0f;        // share of the way per second
    static constexpr float kSettledSqrDistance = 9.9999994e-11f;

    engine::Vector2 hiddenOffset{0.0f, 0.0f};  // where each view starts
    engine::Ref<engine::AudioSource> firstItemAudio;
    engine::Ref<engine::AudioSource> lastItemAudio;

    // SetItemsPlaceholders, then the slide-in.
    void SetPrizes(const std::vector<ItemInfo>& items);
    void SetItemsPlaceholders(const std::vector<ItemInfo>& items);
    // Whether every view has reached its place.
    bool AllItemsInPlace() const;

private:
    engine::Coroutine ShowItemsAnimation();
    engine::Coroutine Slide(engine::Ref<engine::RectTransform> view);

    int sliding_ = 0;
    bool animationDone_ = false;
};
