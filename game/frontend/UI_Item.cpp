/*
 * Spreads one item to the display pieces below a view. Awake connects the pieces to
 * OnItemInitialize, so it must run before InitializeItem, and a piece added afterwards hears
 * nothing.
 */
#include "game/frontend/UI_Item.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "game/economy/UI_SetItemSkinIcon.h"
#include "game/economy/UI_SetItemSkinRarityBackground.h"
#include "game/economy/UI_SetItemValue.h"
#include "game/frontend/UI_Item_SkinTypeDescription.h"
#include "game/frontend/UI_SpawnSkinRarityEffect.h"

namespace {

using Handler = engine::Delegate<void(const ItemInfo&)>;

// Pieces share no base class here; a type only needs a matching OnItemInitialize.
template <class Piece>
void Connect(UI_Item& view) {
    for (Piece* piece : view.GetComponentsInChildren<Piece>(true))
        view.OnItemInitialize += Handler::Bind<&Piece::OnItemInitialize>(piece);
}

}  // namespace

void UI_Item::Awake() {
    Connect<UI_SetItemValue>(*this);
    Connect<UI_SetItemSkinIcon>(*this);
    Connect<UI_SetItemSkinRarityBackground>(*this);
    Connect<UI_Item_SkinTypeDescription>(*this);
    Connect<UI_SpawnSkinRarityEffect>(*this);
}

void UI_Item::InitializeItem(const ItemInfo& newItem) {
    // newItem may be this view's own item, as when a list refreshes it.
    item = newItem;
    OnItemInitialize.Invoke(item);
}
