/*
 * Checks DES-CBC with Base64 text in both directions, against known answers, over a range of
 * padding lengths and with damaged input, and then the EncryptedFile calls that store such text on
 * disk. Failures come back as nullopt: decryption can also hand out a reason through a string,
 * while encryption logs an error. Tests that look at the log or the data folder create a World
 * first.
 */
#include "game/core/DES.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/core/EncryptedFile.h"
#include "tests/game/services/PlayerDataSamples.h"

namespace {

// Cipher texts made by `openssl enc -des-cbc -provider legacy -provider default -K <hex key>
// -iv <hex key> -base64 -A` from the texts (see tests/fixtures/README.md).
struct KnownAnswer {
    const char* text;
    const char* key;
    const char* base64;
};
const KnownAnswer kKnownAnswers[] = {
    {"", "vme3Hd8u", "wZSRYw6x8sQ="},  // one whole padding block
    {"{}", "qr7t2wz9", "H4Q4Xul9DI4="},
    {"12345678", "qr7t2wz9", "I4f0xqdyoVN9HnVHWzZBIg=="},       // a full block, then padding
    {"\xC5\xBB\xC3\xB3\xC5\x82w", "gxp6o2cj", "YiGV3+caWEA="},  // "Żółw" as UTF-8
    {R"({"LevelProgressList":[{"LevelID":1,"IsLocked":false,"IsCompleted":false,"StarsAchieved":0}]})",
     "vme3Hd8u",
     "oQoF+aBE71anaCcf+iceqiZBGqcuki3TZptIcmTBhJSSnyPL28HlH8Pu894OFDxKNwp0Ku8jedcynzSuAQY7OijuUPy/"
     "xln8ul7b+RVXYYdKfamA5vzPO+iRgSsnZl9z"},
};

TEST(DESTest, MatchesAnIndependentImplementationBothWays) {
    for (const KnownAnswer& k : kKnownAnswers) {
        SCOPED_TRACE(k.text);
        // Wrapping the expected text in an optional gives both sides one type, so a nullopt result
        // fails the comparison and is never dereferenced.
        EXPECT_EQ(DES::EncryptToBase64(k.text, k.key), std::optional<std::string>(k.base64));
        EXPECT_EQ(DES::DecryptFromBase64(k.base64, k.key), std::optional<std::string>(k.text));
    }
}

TEST(DESTest, RoundTripsEveryPaddingLength) {
    std::string text;
    // Lengths 0 to 17 cross the block edges at 8 and 16. For 7 the size is (7 / 8 + 1) * 8 = 8
    // with one padding byte; for 8 it is 16, because a full block still gets a whole block of
    // padding.
    for (int length = 0; length <= 17; ++length) {
        const std::optional<std::string> cipher = DES::EncryptToBase64(text, "qr7t2wz9");
        ASSERT_TRUE(cipher);
        // Whole 8-byte blocks with 1 to 8 bytes of padding.
        EXPECT_EQ(DES::FromBase64(*cipher)->size(), static_cast<size_t>((length / 8 + 1) * 8));
        EXPECT_EQ(DES::DecryptFromBase64(*cipher, "qr7t2wz9"), text) << "length " << length;
        // The text grows after the checks, so each pass sees exactly length letters: "", "a", "ab"
        // and so on.
        text.push_back(static_cast<char>('a' + length));
    }
}

TEST(DESTest, RejectsDamagedTextsWithTheReason) {
    struct Case {
        const char* name;
        const char* base64;
        const char* key;
        const char* reason;
    };
    // Each case passes the checks before the one it aims at. "QUJD" is valid Base64 but decodes to
    // 3 bytes, and the empty text has no block at all, though even empty plain text enciphers to
    // one. The other key's text is a whole block that deciphers to bytes without valid padding.
    const Case cases[] = {
        {"character outside the alphabet", "H4Q4Xul9DI4*", "qr7t2wz9", "Base64"},
        {"missing padding", "H4Q4Xul9DI4", "qr7t2wz9", "Base64"},
        {"text after the padding", "H4Q4Xul9DI4=AAAA", "qr7t2wz9", "Base64"},
        {"not whole blocks", "QUJD", "qr7t2wz9", "blocks"},
        {"nothing at all", "", "qr7t2wz9", "blocks"},
        {"another key's cipher text", "H4Q4Xul9DI4=", "gxp6o2cj", "padding"},
        {"key of 7 characters", "H4Q4Xul9DI4=", "qr7t2wz", "key"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(DES::DecryptFromBase64(c.base64, c.key, &why), std::nullopt) << c.name;
        // Only a word of the reason is matched, so its wording may change as long as it still
        // names the cause.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(DESTest, SkipsLineBreaksInBase64) {
    EXPECT_EQ(DES::DecryptFromBase64("H4Q4\r\nXul9DI4=\n", "qr7t2wz9"), "{}");
}

TEST(DESTest, RefusesUnusableKeysWhenEncrypting) {
    engine::testing::World world;
    EXPECT_EQ(DES::EncryptToBase64("{}", "short"), std::nullopt);
    // This key has the right length, so it is refused for its content: under a DES weak key,
    // enciphering twice gives the plain text back.
    EXPECT_EQ(DES::EncryptToBase64("{}", "\x01\x01\x01\x01\x01\x01\x01\x01"),
              std::nullopt);  // weak
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 2);
}

TEST(DESTest, SameTextGivesSameCipherText) {
    const std::string json = samples::FilledRecord().ToJson();
    // Nothing random goes into the cipher text. Tests that compare written files with fixed texts
    // depend on this.
    EXPECT_EQ(DES::EncryptToBase64(json, "qr7t2wz9"), DES::EncryptToBase64(json, "qr7t2wz9"));
}

TEST(EncryptedFileTest, EmptyTextMakesAFileThatReadsBackEmpty) {
    engine::testing::World world;
    EXPECT_FALSE(EncryptedFile::FileExists("empty.bin"));
    // A missing file gives empty text, not nullopt, so FileExists is what tells it from a file
    // that holds an empty text.
    EXPECT_EQ(EncryptedFile::ReadFile("empty.bin"), "");  // missing: no data

    ASSERT_TRUE(EncryptedFile::WriteFile("empty.bin", ""));
    EXPECT_TRUE(EncryptedFile::FileExists("empty.bin"));
    EXPECT_EQ(EncryptedFile::GetPath("empty.bin"), (world.dataDir() / "empty.bin").string());
    EXPECT_EQ(samples::ReadText(world.dataDir() / "empty.bin"), "wZSRYw6x8sQ=");
    EXPECT_EQ(EncryptedFile::ReadFile("empty.bin"), "");
}

TEST(EncryptedFileTest, UndecipherableFileIsNoTextAndStaysInPlace) {
    engine::testing::World world;
    // Written past EncryptedFile, as plain text. The spaces aside, '!' is outside the Base64
    // alphabet, so reading stops at the decoding step.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(world.dataDir() / "x.bin", "not base64!"));
    std::string why;
    EXPECT_EQ(EncryptedFile::ReadFile("x.bin", &why), std::nullopt);
    EXPECT_NE(why.find("Base64"), std::string::npos);
    // A failed read neither deletes nor renames the file.
    EXPECT_TRUE(EncryptedFile::FileExists("x.bin"));
}

}  // namespace
