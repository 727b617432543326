// GL copies of Texture2D assets, uploaded on first use and again whenever the texture's
// version changes (Texture2D::Apply). Entries whose texture is gone are deleted by Sweep.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/Texture2D.h"

namespace engine::gl {

class GlTextureCache {
public:
    // The GL name for the texture, uploading as needed; 0 for nullptr.
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    // Deletes the copies of textures that no longer exist.
    void Sweep();
    void DeleteAll();
    size_t size() const { return entries_.size(); }
    // Images uploaded since the last call (a frame's uploads, for finding slow frames).
    int TakeUploads() { return std::exchange(uploads_, 0); }
    // Off: trilinear textures are sampled bilinearly from their full size, without mipmaps
    // (software GL, where the second level's reads cost more than the shimmer they save).
    void SetMipmaps(bool on) { mipmaps_ = on; }
    bool mipmaps() const { return mipmaps_; }

    // RGBA8 bytes, bottom row first, as GL wants them.
    static void ToBytes(const Texture2D& t, std::vector<uint8_t>& out);
    // Uploads RGBA8 bytes into `id` with the given sampling.
    static void Upload(GLuint id, int width, int height, const uint8_t* rgba, FilterMode filter,
                       TextureWrapMode wrap);

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        GLuint id = 0;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
    };
    FilterMode Effective(FilterMode f) const {
        return f == FilterMode::Trilinear && !mipmaps_ ? FilterMode::Bilinear : f;
    }
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<uint8_t> scratch_;
    bool mipmaps_ = true;
    int uploads_ = 0;
};

}  // namespace engine::gl
