// Web addresses reach the desktop's handler only as http or https addresses without anything a
// handler could take for a second argument or a command.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"

namespace {

TEST(OpenUrlTest, OnlyPlainWebAddressesAreOpened) {
    engine::testing::World world;
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://speedwaygame.example/store/com.speedwaygame.speedway", true},
        {"http://127.0.0.1:8080/privacy", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/$(reboot)\t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const size_t before = engine::Application::openedURLs().size();
        EXPECT_EQ(engine::Application::IsWebAddress(c.url), c.opened);
        engine::Application::OpenURL(c.url);
        EXPECT_EQ(engine::Application::openedURLs().size(), before + (c.opened ? 1 : 0));
        if (!c.opened) {
            EXPECT_TRUE(world.log().ContainsSubstring("only http and https web addresses are opened"));
        }
    }
}

}  // namespace
