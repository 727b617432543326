/*
 * Builds a placeholder for each prize that has a template, then moves the views from hiddenOffset
 * to the middle of their placeholders. SetPrizes drives it: placeholders first, then
 * ShowItemsAnimation, which starts a Slide per view at fixed intervals, so slides overlap. The
 * coroutines report through sliding_ and animationDone_, which AllItemsInPlace reads.
 */
#include "game/frontend/UI_PrizeSceneItemsPreviewList.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/UI_Item.h"

void UI_PrizeSceneItemsPreviewList::SetPrizes(const std::vector<ItemInfo>& items) {
    SetItemsPlaceholders(items);
    StopAllCoroutines();
    // A Slide stopped midway never reaches its own decrement, so the count is reset by hand;
    // otherwise AllItemsInPlace would stay false for good.
    sliding_ = 0;
    animationDone_ = false;
    StartCoroutine(ShowItemsAnimation());
}

void UI_PrizeSceneItemsPreviewList::SetItemsPlaceholders(const std::vector<ItemInfo>& items) {
    ClearItems();
    if (!content) return;
    for (const ItemInfo& item : items) {
        if (!TemplateOf(item.itemType)) {
            MakeItemView(item, content->transform());  // only warns: nothing to show for it
            continue;
        }
        engine::RectTransform& placeholder = engine::RectTransform::Create(kPlaceholderName, &content->transform());
        placeholder.transform().SetLocalScale(engine::Vector3::one());
        madeObjects_.emplace_back(&placeholder.gameObject());
        UI_Item* view = MakeItemView(item, placeholder.transform());
        if (!view) continue;
        auto* rect = view->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // The placeholder takes the view's size, so a layout group lays the list out by it.
        placeholder.SetSizeDelta(rect->sizeDelta());
        // With both anchors at the centre, the resting position is zero for every view, whatever
        // its size.
        rect->anchorMin = {0.5f, 0.5f};
        rect->anchorMax = {0.5f, 0.5f};
        rect->SetAnchoredPosition(hiddenOffset);
    }
    ScrollToStart();
}

bool UI_PrizeSceneItemsPreviewList::AllItemsInPlace() const {
    if (!animationDone_ || sliding_ > 0) return false;
    for (const engine::Ref<UI_Item>& view : panelItems) {
        const auto* rect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && rect->anchoredPosition().sqrMagnitude() >= kSettledSqrDistance) return false;
    }
    return true;
}

engine::Coroutine UI_PrizeSceneItemsPreviewList::ShowItemsAnimation() {
    co_await engine::WaitForSeconds(kFirstSlideDelay);
    if (firstItemAudio) firstItemAudio->Play();
    // A copy, because the loop suspends between views and must not depend on panelItems staying
    // unchanged.
    const std::vector<engine::Ref<UI_Item>> views = panelItems;
    for (const engine::Ref<UI_Item>& view : views) {
        if (!view) continue;
        if (auto* rect = view->GetComponent<engine::RectTransform>()) StartCoroutine(Slide(rect));
        co_await engine::WaitForSeconds(kSlideInterval);
    }
    if (lastItemAudio) lastItemAudio->Play();
    animationDone_ = true;
}

engine::Coroutine UI_PrizeSceneItemsPreviewList::Slide(engine::Ref<engine::RectTransform> view) {
    ++sliding_;
    while (view && view->anchoredPosition().sqrMagnitude() >= kSettledSqrDistance) {
        // A frame of 0.02 s gives a share of 0.2, so an offset of 100 goes to 80, then 64. The
        // clamp keeps a frame longer than 0.1 s from overshooting.
        const float share = std::clamp(engine::Time::deltaTime() * kSlideRate, 0.0f, 1.0f);
        const engine::Vector2 at = view->anchoredPosition();
        view->SetAnchoredPosition(at + (engine::Vector2{0.0f, 0.0f} - at) * share);
        co_await engine::NextFrame();
    }
    // Also reached when the view is destroyed during the slide, so the count still comes back
    // down.
    --sliding_;
}
