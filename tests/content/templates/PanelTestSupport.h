// A headless world for the modal panels: a 1280 x 720 screen, the game's panel templates and
// the problem-panel factory, a device locale, and short look-ups by object path.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/templates/Panels.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace paneltest {

class PanelWorld : public ::testing::Test {
protected:
    engine::testing::World world;

    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        engine::Application::SetOpenURLEnabled(false);
        content::Panels::Register();
        content::Panels::EnsureErrorsPanelsFactory();
    }

    static void Locale(const char* language, const char* region) {
        engine::Application::SetSystemLocale(language, region);
    }
    static bool Exists(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    static std::string SpriteAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "<no sprite at " + path + ">";
    }
    // A tap on the element, landed (two frames).
    void Tap(const std::string& path) {
        ASSERT_TRUE(engine::testing::Tap(path)) << "nothing to tap at " << path;
        world.RunFrames(2);
    }
    void Back() {
        engine::testing::TapKey(engine::KeyCode::Escape);
        world.RunFrames(2);
    }
};

}  // namespace paneltest
