/*
 * Indexes the sprites by clamped stars: 5 picks entry 3 and -1 picks entry 0.
 */
#include "game/frontend/UI_StadiumStateImage.h"

#include <algorithm>

#include "engine/ui/Image.h"

void UI_StadiumStateImage::SetStarsImage(int stars) {
    if (!stadiumImage) return;
    stadiumImage->sprite = stadiumStarsSprites[static_cast<size_t>(std::clamp(stars, 0, 3))];
    stadiumImage->SetNativeSize();
}
