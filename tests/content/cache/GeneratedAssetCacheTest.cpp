// The per-user cache of generated art and sound: entries read back as they were written, a
// damaged or mismatched entry is a miss, another generator version's entries are cleared,
// the cache can be turned off, and the game's art and sounds come back from it unchanged.
#include "content/cache/GeneratedAssetCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "content/art/Art.h"
#include "content/sound/MusicSynth.h"
#include "content/sound/Sounds.h"
#include "engine/testing/World.h"

namespace {

namespace fs = std::filesystem;
namespace cache = content::GeneratedAssetCache;

// Points the cache at a fresh folder for one test and back afterwards.
class GeneratedAssetCacheTest : public ::testing::Test {
protected:
    // The old value is copied into a string before setenv, because the pointer getenv returns may
    // not outlive a change to that variable. It is also saved before the ASSERT: when SetUp fails,
    // the test body is skipped but TearDown still runs and needs it.
    void SetUp() override {
        const char* old = std::getenv("SPEEDWAY_CACHE_DIR");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        char pattern[] = "/tmp/speedway-cache-test-XXXXXX";
        // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be
        // a writable array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        setenv("SPEEDWAY_CACHE_DIR", root_.c_str(), 1);
    }
    void TearDown() override {
        // Unset and empty are different states, since an empty value turns the cache off. A
        // variable that was not set before must therefore be removed, not set to an empty string.
        if (hadOld_) setenv("SPEEDWAY_CACHE_DIR", old_.c_str(), 1);
        else unsetenv("SPEEDWAY_CACHE_DIR");
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up cannot fail a test that passed.
        fs::remove_all(root_, ec);
    }
    fs::path root_;

private:
    bool hadOld_ = false;
    std::string old_;
};

// Three wide and two high, so that a swap of width and height would show. The pixel at (0, 0) is
// quarter-transparent blue and (1, 0) is opaque orange, which brings alpha into the round trip as
// well.
std::shared_ptr<engine::Texture2D> Checker() {
    auto t = engine::Texture2D::Create(3, 2);
    t->name = "checker";
    t->filterMode = engine::FilterMode::Point;
    t->wrapMode = engine::TextureWrapMode::Mirror;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t->SetPixel(x, y, (x + y) % 2 ? engine::Color{1, 0.5f, 0, 1} : engine::Color{0, 0, 1, 0.25f});
    return t;
}

TEST_F(GeneratedAssetCacheTest, EntriesReadBackAsWrittenInTheirVersionsFolder) {
    EXPECT_EQ(cache::Folder(), root_ / ("generated-" + std::string(cache::GeneratorVersion())));
    EXPECT_EQ(cache::ReadTexture("checker"), nullptr) << "nothing cached yet";

    const auto texture = Checker();
    cache::WriteTexture("checker", *texture);
    const auto read = cache::ReadTexture("checker");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "checker");
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    EXPECT_EQ(read->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(read->wrapMode, engine::TextureWrapMode::Mirror);
    EXPECT_EQ(read->pixels(), texture->pixels());

    // The rect covers only part of the 3 by 2 texture, and the pivot and border are lopsided, so
    // fields stored in the wrong order would not read back as these values. The texture is
    // expected back whole, not cut down to the rect.
    engine::Sprite sprite(texture, {1, 0, 2, 2}, {0.25f, 1}, 50, {1, 0, 0, 1});
    sprite.name = "icon";
    cache::WriteSprite("icon", sprite);
    const auto back = cache::ReadSprite("icon");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "icon");
    EXPECT_EQ(back->rect().x, 1);
    EXPECT_EQ(back->rect().width, 2);
    EXPECT_EQ(back->pivot().x, 0.25f);
    EXPECT_EQ(back->pixelsPerUnit(), 50);
    EXPECT_EQ(back->border().w, 1);
    EXPECT_EQ(back->texture()->pixels(), texture->pixels());

    // The entry's key and the clip's own name differ on purpose, to show that both are kept. The
    // shape is 3 samples for each of 2 channels, which makes the 6 interleaved values.
    cache::WriteSound("beep", "beep_clip", 3, 2, 22050, std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f});
    std::vector<float> samples;
    ASSERT_TRUE(cache::ReadSound("beep", 3, 2, 22050, samples));
    EXPECT_EQ(samples, (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}));
    EXPECT_FALSE(cache::ReadSound("beep", 4, 2, 22050, samples)) << "another length is another sound";
    // This form takes only the key, so the name and frequency it reports must come from the entry
    // itself.
    const auto clip = cache::ReadSound("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep_clip");
    EXPECT_EQ(clip->frequency(), 22050);

    // Music is kept as 16-bit PCM, an entry of its own kind.
    const std::vector<int16_t> pcm{-32767, 0, 1, 32767};
    // Two samples in each of two channels make the four values, which include both ends of the
    // scale and the smallest step above zero.
    cache::WriteSound("tune", "tune", 2, 2, 44100, pcm);
    std::vector<int16_t> pcmBack;
    ASSERT_TRUE(cache::ReadSound("tune", 2, 2, 44100, pcmBack));
    EXPECT_EQ(pcmBack, pcm);
    EXPECT_FALSE(cache::ReadSound("tune", 2, 2, 44100, samples)) << "16-bit samples are not read as floats";
    EXPECT_FALSE(cache::ReadSound("beep", 3, 2, 22050, pcmBack)) << "nor floats as 16-bit samples";
}

TEST_F(GeneratedAssetCacheTest, DamagedEntriesAreMissesAndNamesStayInsideTheFolder) {
    cache::WriteTexture("checker", *Checker());
    const fs::path file = cache::Folder() / "texture-checker.bin";
    ASSERT_TRUE(fs::exists(file));
    const auto full = fs::file_size(file);
    for (std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{3}, full / 2, full - 1}) {
        fs::resize_file(file, size);
        EXPECT_EQ(cache::ReadTexture("checker"), nullptr) << "cut to " << size << " bytes";
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "not a texture at all, and rather long for one: 0123456789abcdef";
    }
    EXPECT_EQ(cache::ReadTexture("checker"), nullptr);
    // The kind is part of the file name (texture-, sprite- or sound-), so one name can be cached
    // once for each kind without a clash.
    EXPECT_EQ(cache::ReadSprite("checker"), nullptr) << "a texture entry is no sprite";

    cache::WriteTexture("../../escape", *Checker());
    EXPECT_FALSE(fs::exists(root_ / "escape.bin"));
    EXPECT_FALSE(fs::exists(root_.parent_path() / "texture-escape.bin"));
    // The raw name must still find its entry, so whatever turns it into a file name has to do the
    // same on writing and on reading.
    EXPECT_NE(cache::ReadTexture("../../escape"), nullptr);
}

TEST_F(GeneratedAssetCacheTest, AnotherGeneratorsEntriesAreClearedAndTheCacheCanBeTurnedOff) {
    // The name has the form of a version folder but another version, and the folder is not empty,
    // so clearing it means deleting its contents too.
    const fs::path stale = root_ / "generated-0123456789abcdef";
    fs::create_directories(stale);
    std::ofstream(stale / "texture-old.bin") << "old";
    cache::WriteTexture("checker", *Checker());
    EXPECT_FALSE(fs::exists(stale)) << "an older generator's entries are gone";
    EXPECT_TRUE(fs::exists(cache::Folder() / "texture-checker.bin"));

    // Set but empty means off. The checker entry written above is still on disk, so the null below
    // shows that reading stops as well. TearDown removes root_ from its own copy of the path, so
    // this change does not leave the folder behind.
    setenv("SPEEDWAY_CACHE_DIR", "", 1);
    EXPECT_TRUE(cache::Folder().empty());
    EXPECT_EQ(cache::ReadTexture("checker"), nullptr);
    cache::WriteTexture("other", *Checker());  // nowhere to go, and no harm done
}

TEST_F(GeneratedAssetCacheTest, TheGamesArtAndSoundsComeBackFromTheCacheUnchanged) {
    std::vector<uint32_t> painted, spritePixels;
    std::vector<float> effect;
    {
        engine::testing::World world;
        painted = content::Art::Texture("track_dirt")->pixels();
        spritePixels = content::Art::Sprite("icon_money")->texture()->pixels();
        effect = content::Sounds::Get("impact_band")->data();
        // The result is dropped: the call is there so that the music's entry is on disk for the
        // checks below.
        content::Sounds::Get("music_menu")->data();
    }
    EXPECT_TRUE(fs::exists(cache::Folder() / "texture-track_dirt.bin"));
    EXPECT_TRUE(fs::exists(cache::Folder() / "sprite-icon_money.bin"));
    EXPECT_TRUE(fs::exists(cache::Folder() / "sound-impact_band.bin"));
    EXPECT_TRUE(fs::exists(cache::Folder() / "sound-music_menu.bin"));

    // What the next run reads is what this one made.
    engine::testing::World world;
    EXPECT_EQ(content::Art::Texture("track_dirt")->pixels(), painted);
    EXPECT_EQ(content::Art::Sprite("icon_money")->texture()->pixels(), spritePixels);
    EXPECT_EQ(content::Sounds::Get("impact_band")->data(), effect);
    std::vector<int16_t> menu;
    // The synth yields floats while the music is kept as 16-bit samples, so the expected values go
    // through the same conversion before they are compared exactly.
    for (float sample : content::MusicSynth::MenuPcm()) menu.push_back(engine::AudioClip::ToPcm16(sample));
    EXPECT_EQ(*content::Sounds::Get("music_menu")->pcm16(), menu);
    // The music plays straight from its entry, mapped; a damaged entry is not mapped.
    EXPECT_NE(content::Sounds::Get("music_menu")->blocks().file, nullptr);
    const int samples = content::MusicSynth::MenuSamples();
    // One sample more than the entry holds must already be refused, since playing by the wrong
    // length would read past the data.
    EXPECT_EQ(cache::MapSound("music_menu", samples + 1, 2, 44100).file, nullptr) << "another shape";
    // Cutting the file comes last because the clip above plays from this same file, and touching
    // mapped pages beyond a file's new end is fatal on POSIX. The next call asks for the right
    // shape, so only the damage can make it fail.
    fs::resize_file(cache::Folder() / "sound-music_menu.bin", 100);
    EXPECT_EQ(cache::MapSound("music_menu", samples, 2, 44100).file, nullptr) << "cut short";
}

}  // namespace
