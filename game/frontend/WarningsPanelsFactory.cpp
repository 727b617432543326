/*
 * Turns a disqualification type into a live warning panel by searching a list of templates, and
 * can fill that list with templates built in code. InstantiatePanel works on the list alone, so it
 * has to be filled first, by UseDefaultTemplates or by an owner. A default template is a stored
 * builder: it makes the object tree when it is run and hands the panel pointers to the parts, with
 * the animated ones starting at zero scale.
 */
#include "game/frontend/WarningsPanelsFactory.h"

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/TextIdentifiers.h"

namespace {

// Any type other than WrongDirection is named "Offroad", so a new type needs its own branch here
// and at the title choice in DefaultPanelTemplate.
std::string_view DisqualificationName(DisqualificationType type) {
    return type == DisqualificationType::WrongDirection ? "WrongDirection" : "Offroad";
}

engine::Text& AddLabel(engine::Transform& parent, const char* name, engine::Vector2 position,
                       engine::Vector2 size, int fontSize) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontStyle = engine::FontStyle::Bold;
    return text;
}

}  // namespace

UI_WarningPanel* WarningsPanelsFactory::InstantiatePanel(DisqualificationType type) {
    for (const WarningPanel& entry : warningPanelTemplates) {
        if (entry.Disqualification != type) continue;
        // An empty template ends the search: a later entry of the same type is not tried, and the
        // warning below is logged.
        if (!entry.PanelTemplate) break;
        engine::GameObject& instance = engine::Instantiate(entry.PanelTemplate, &transform());
        UI_WarningPanel* panel = instance.GetComponentInChildren<UI_WarningPanel>(true);
        if (!panel) {
            engine::Debug::LogError("Warning panel template " + entry.PanelTemplate.name +
                                    " has no UI_WarningPanel");
            // The instance already hangs under this object, so one without a panel component is
            // removed before returning null.
            engine::Object::Destroy(&instance);
            return nullptr;
        }
        panel->disqualificationType = type;
        return panel;
    }
    engine::Debug::LogWarning("No warning panel template for " +
                              std::string(DisqualificationName(type)));
    return nullptr;
}

engine::Template WarningsPanelsFactory::DefaultPanelTemplate(DisqualificationType type) {
    engine::Template made;
    made.name = "WarningPanel_" + std::string(DisqualificationName(type));
    // The type is captured by value because the builder runs after this function has returned.
    made.build = [type](engine::GameObject& root) {
        root.name = "WarningPanel";
        engine::RectTransform& rootRect = engine::RectTransform::Of(root);
        // Equal anchors pin the panel to one point, at half the parent's width and three quarters
        // of its height, so the size delta is the panel's real size.
        rootRect.anchorMin = {0.5f, 0.75f};
        rootRect.anchorMax = {0.5f, 0.75f};
        rootRect.SetSizeDelta({900.0f, 300.0f});
        UI_WarningPanel& panel = root.AddComponent<UI_WarningPanel>();
        panel.disqualificationType = type;

        engine::RectTransform& animation =
            engine::RectTransform::Create("Animation", &root.transform());
        animation.SetSizeDelta({900.0f, 300.0f});
        // Zero in x and y hides the title, caption and time until animationTransform is scaled up.
        animation.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        panel.animationTransform = &animation;

        const std::string_view title = type == DisqualificationType::WrongDirection
                                           ? TextIdentifiers::Id("Warning_WrongDirection")
                                           : TextIdentifiers::Id("Warning_Offroad");
        // The title starts low, over the countdown, and slides up into place.
        engine::Text& titleText =
            AddLabel(animation.transform(), "Title", {0.0f, 0.0f}, {900.0f, 110.0f}, 72);
        // One line whatever the language, clear of the caption below it.
        titleText.resizeTextForBestFit = true;
        titleText.resizeTextMaxSize = 72;
        titleText.resizeTextMinSize = 40;
        panel.titleText = &titleText;
        panel.titleTextIdentifier = std::string(title);
        titleText.color = engine::Color(1.0f, 0.85f, 0.1f, 1.0f);
        panel.titleTransform = &titleText.rectTransform();
        // With centred pivots, the title at y 110 and 110 high spans 55 to 165, above the caption,
        // which spans -20 to 40.
        panel.targetTitlePosition = {0.0f, 110.0f};

        engine::Text& caption =
            AddLabel(animation.transform(), "Caption", {0.0f, 10.0f}, {900.0f, 60.0f}, 40);
        // The caption and the countdown keep room for their letters at a larger text size.
        engine::TextSizeFitter::Add(caption.rectTransform(), false, true);
        panel.captionText = &caption;
        panel.captionTextIdentifier = std::string(TextIdentifiers::Id("Warning_Disqualification"));

        engine::Text& time =
            AddLabel(animation.transform(), "Time", {0.0f, -85.0f}, {400.0f, 100.0f}, 80);
        time.text = "0.00";
        engine::TextSizeFitter::Add(time.rectTransform(), false, true);
        // Its own zero scale keeps the countdown hidden even when the group has grown, until
        // timeTransform is scaled as well.
        time.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        panel.timeTransform = &time.rectTransform();
        panel.timeText = &time;
    };
    return made;
}

void WarningsPanelsFactory::UseDefaultTemplates() {
    // Assigning the list drops any entries that were there before.
    warningPanelTemplates = {
        {DisqualificationType::Offroad, DefaultPanelTemplate(DisqualificationType::Offroad)},
        {DisqualificationType::WrongDirection,
         DefaultPanelTemplate(DisqualificationType::WrongDirection)},
    };
}
