// A level's stadium preview, opened from its map button: the level's name, the stars won,
// the local best time, and the race and training buttons. The back key fades it out while it
// is interactable. Its buttons raise the static events the map on screen answers.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/career/LevelData.h"
#include "game/services/IBackAction.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class CanvasPanelAnimation;
class UI_StadiumStateImage;

class UI_UnlockedStadiumPreview : public engine::Behaviour, public IBackAction {
public:
    // Per run; raised with the previewed level.
    static engine::Event<const LevelData&>& OnGameStarted();
    static engine::Event<const LevelData&>& OnTrainingStarted();

    LevelData levelData;
    engine::Ref<CanvasPanelAnimation> panelAnimation;
    engine::Ref<engine::Image> stadiumPreviewImage;
    engine::Ref<engine::Text> stadiumNameText;
    engine::Ref<engine::Transform> recordsListTransform;
    engine::Ref<UI_StadiumStateImage> stadiumImage;
    engine::Template localRecordTemplate;  // a row with a UI_LocalRecord

    void Initialize(const LevelData& data, int stars);
    void OnPlayButtonPressed();
    void OnTrainingButtonPressed();
    void OnBackAction() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Interactable() const;
    bool registered_ = false;
    bool started_ = false;  // a race was asked for: a second press asks nothing more
};
