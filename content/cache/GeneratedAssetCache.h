// A per-user cache of the game's generated textures, sprites and sounds, so a start-up reads
// what an earlier run painted and synthesized instead of making it again. Entries live in
// "<cache folder>/generated-<version>/", the version being a hash of the generators' sources
// taken at build time: a build whose generators changed reads none of the old entries and
// clears them away on its first write. The cache folder is SPEEDWAY_CACHE_DIR, else
// $XDG_CACHE_HOME/speedway, else ~/.cache/speedway; SPEEDWAY_CACHE_DIR set to "" turns the
// cache off.
//
// Reads check what they read and treat anything short or malformed as a miss; writes go to
// a temporary file renamed into place, so runs at the same time never see half an entry. A
// cache that cannot be written (a read-only home) only costs the next start its time.
// Safe to call from several threads.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content::GeneratedAssetCache {

// The folder of this build's entries; empty when the cache is off.
std::filesystem::path Folder();
// The version of the generators this build carries (a hex hash).
std::string_view GeneratorVersion();

// nullptr on a miss.
std::shared_ptr<engine::Texture2D> ReadTexture(std::string_view name);
std::shared_ptr<engine::Sprite> ReadSprite(std::string_view name);
// The interleaved samples of a sound of this shape, or nothing on a miss.
bool ReadSound(std::string_view name, int samples, int channels, int frequency, std::vector<float>& out);
// The same for a sound kept as 16-bit PCM (the music); the two forms are separate entries.
bool ReadSound(std::string_view name, int samples, int channels, int frequency, std::vector<int16_t>& out);
std::shared_ptr<engine::AudioClip> ReadSound(std::string_view name);
// A 16-bit sound of this shape mapped from its entry rather than read (played from the file,
// only the stretch around the playhead in memory); empty on a miss.
engine::AudioClip::Pcm16 MapSound(std::string_view name, int samples, int channels, int frequency);

void WriteTexture(std::string_view name, const engine::Texture2D& texture);
void WriteSprite(std::string_view name, const engine::Sprite& sprite);
// `clipName` is the clip's own name, which several sound names may share.
void WriteSound(std::string_view name, std::string_view clipName, int samples, int channels, int frequency,
                const std::vector<float>& data);
void WriteSound(std::string_view name, std::string_view clipName, int samples, int channels, int frequency,
                const std::vector<int16_t>& data);

}  // namespace content::GeneratedAssetCache
