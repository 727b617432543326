/*
 * Runs LanguageController against two sources of text: the language files the World offers by
 * default, and a Strings_English.ini that a fixture writes for itself. A World must exist first,
 * then the system locale is set, and only then is instance() asked for, because the language is
 * picked from that locale. The texts that come back are compared exactly, and the World's captured
 * log shows which fallbacks and failures were reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/GameLanguage.h"
#include "game/core/LanguageController.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;

struct DeviceLanguageCase {
    const char* code;
    SystemLanguage expected;
    const char* loadingText;  // Loading_Text from the real files
};

TEST(LanguageControllerTest, DeviceLanguageChoosesTheFileAndOthersFallBackToEnglish) {
    // Two codes without texts of their own must end at English, and the two supported ones must
    // keep their own language. Loading_Text proves that the file itself was switched, not just the
    // language value.
    const DeviceLanguageCase cases[] = {
        {"de", SystemLanguage::English, "LOADING"},
        {"ja", SystemLanguage::English, "LOADING"},
        {"en", SystemLanguage::English, "LOADING"},
        {"pl", SystemLanguage::Polish, "WCZYTYWANIE"},
    };
    for (const DeviceLanguageCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A new World for each case makes instance() choose again. Without it the pl case would
        // still see the English controller from the case before.
        engine::testing::World world;
        engine::Application::SetSystemLocale(c.code, "");
        LanguageController* language = LanguageController::instance();
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->gameLanguage, c.expected);
        EXPECT_EQ(GameLanguage::currentDeviceLanguageSystem(), c.expected);
        const std::string name = engine::SystemLanguageName(c.expected);
        EXPECT_EQ(language->gameLanguageString, name);
        EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Język w którym wyświetlamy teksty: " + name));
        EXPECT_EQ(language->GetString("Loading_Text"), c.loadingText);
    }
}

TEST(LanguageControllerTest, ForceLanguageSwitchesOnlyToSupportedLanguages) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "GB");
    LanguageController& language = *LanguageController::instance();

    language.ForceLanguage(SystemLanguage::Polish);
    EXPECT_EQ(language.gameLanguageString, "Polish");
    EXPECT_EQ(language.GetString("Pause_Title"), "PAUZA");

    // A refused language leaves the current one in place. The result stays Polish and does not
    // drop to English, unlike the start-up fallback for an unsupported device language.
    language.ForceLanguage(SystemLanguage::German);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "GRA NIE WSPIERA TEGO JEZYKA"));
    EXPECT_EQ(language.gameLanguage, SystemLanguage::Polish);
    EXPECT_EQ(language.GetString("Pause_Title"), "PAUZA");
}

// A language folder of its own, so each marker case has exactly the text it needs.
class LanguageControllerFileTest : public ::testing::Test {
protected:
    // The root must point here before a test first calls instance(), or the default files would be
    // read. The locale is English so that the one file written here is the one looked up.
    void SetUp() override {
        engine::Application::SetSystemLocale("en", "US");
        root_ = world_.dataDir() / "resources";
        std::filesystem::create_directories(root_ / "Languages");
        engine::Resources::SetRoot(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns. A second call replaces the whole file.
    void WriteEnglish(const std::string& text) {
        std::ofstream(root_ / "Languages" / "Strings_English.ini") << text;
    }

    engine::testing::World world_;
    std::filesystem::path root_;
};

TEST_F(LanguageControllerFileTest, MarkersResolveOnlyInTheirLookups) {
    const std::string longText(1000, 'x');
    WriteEnglish(
        "[Words]\ntext = one#two^three\n"
        "[Rich]\ntext = first<br>second#third^fourth\n"
        "[Format]\ntext = {1}#{0}^and^{0} {{0}}\n"
        "[Inner]\ntext =   keeps  inner  spaces  \n"
        "[Long]\ntext = " + longText + "\n");
    const LanguageController& language = *LanguageController::instance();

    EXPECT_EQ(language.GetString("Words"), "one#two^three");
    EXPECT_EQ(language.GetStringWithNewLines("Words"), "one\ntwo^three");
    EXPECT_EQ(language.GetStringWithSpaces("Words"), "one#two three");
    EXPECT_EQ(language.GetStringWithNewLinesAndSpaces("Words"), "one\ntwo three");
    EXPECT_EQ(language.GetRichString("Rich"), "first\nsecond#third^fourth");
    // Markers and values are handled together: {1} gives laps, # a line break, {0} gives 3, each ^
    // a space, and the doubled braces come out as a literal {0}.
    EXPECT_EQ(language.GetFormatedString("Format", 3, "laps"), "laps\n3 and 3 {0}");
    // Spaces at both ends of the value are cut, while runs of spaces between words stay.
    EXPECT_EQ(language.GetString("Inner"), "keeps  inner  spaces");
    EXPECT_EQ(language.GetString("Long"), longText);
    EXPECT_FALSE(world_.log().ContainsSubstring("MISSING LANG"));
}

TEST_F(LanguageControllerFileTest, MissingTextsAndFilesAreLoggedAndGiveEmptyText) {
    WriteEnglish("[Present]\ntext = here\n[NoText]\nother = 1\n[Format]\ntext = {0} of {2}\n");
    const LanguageController& language = *LanguageController::instance();

    EXPECT_EQ(language.GetString("Absent"), "");
    EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "MISSING LANG: sectionName=Absent -> "));
    EXPECT_EQ(language.GetString("NoText"), "");
    EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "MISSING LANG: sectionName=NoText -> "));

    // A format text that asks for more values than given is shown as it is.
    EXPECT_EQ(language.GetFormatedString("Format", 1), "{0} of {2}");
    // {2} needs a third value and only one is given, which is the single error so far. The two
    // missing sections above count as warnings.
    EXPECT_EQ(world_.log().Count(LogLevel::Error), 1);

    // Forcing the language already in use reads the file again, so after the removal even a
    // section that existed before gives empty text.
    std::filesystem::remove(root_ / "Languages" / "Strings_English.ini");
    LanguageController::instance()->ForceLanguage(SystemLanguage::English);
    EXPECT_EQ(language.languageFile, nullptr);
    EXPECT_EQ(language.GetString("Present"), "");
    EXPECT_TRUE(world_.log().Contains(LogLevel::Error, "Error occurred while geting localized string"));
}

}  // namespace
