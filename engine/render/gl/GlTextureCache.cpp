/*
 * Keeps one GL texture per Texture2D, keyed by the asset's address, and brings it up to date when
 * it is asked for. Get compares the entry's stored version and sampling with the texture's: a new
 * version converts the pixels through the shared scratch buffer and uploads them, while a sampling
 * change alone only resets the GL parameters. Sweep and DeleteAll free the GL names, so like Get
 * they need the GL context current.
 */
#include "engine/render/gl/GlTextureCache.h"

namespace engine::gl {

namespace {

// Equals a 256 x 256 RGBA8 image (256 * 256 * 4 = 262144 bytes); a buffer of just this capacity is
// still kept.
constexpr size_t kKeptScratchBytes = 256 * 1024;

GLint WrapOf(TextureWrapMode w) {
    switch (w) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat:
            break;
    }
    return GL_REPEAT;
}

// Acts on the bound texture. GL has no mipmapped magnification filter, so Trilinear magnifies with
// GL_LINEAR; its minification filter needs the full mipmap chain, without which the texture is
// incomplete.
void ApplySampling(FilterMode filter, TextureWrapMode wrap) {
    const GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint min = filter == FilterMode::Point       ? GL_NEAREST
                      : filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                        : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(wrap));
}

}  // namespace

void GlTextureCache::ToBytes(const Texture2D& t, std::vector<uint8_t>& out) {
    const auto& px = t.pixels();
    out.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        // Shifts give the byte order R, G, B, A on any CPU: 0x11223344 becomes 11 22 33 44.
        const uint32_t p = px[i];  // 0xRRGGBBAA
        out[i * 4 + 0] = static_cast<uint8_t>(p >> 24);
        out[i * 4 + 1] = static_cast<uint8_t>(p >> 16);
        out[i * 4 + 2] = static_cast<uint8_t>(p >> 8);
        out[i * 4 + 3] = static_cast<uint8_t>(p);
    }
}

void GlTextureCache::Upload(GLuint id, int width, int height, const uint8_t* rgba,
                            FilterMode filter, TextureWrapMode wrap) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (filter == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampling(filter, wrap);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return 0;
    Entry& e = entries_[texture.get()];
    // A freed texture's address may come back for a new one: the weak pointer tells them apart.
    if (e.id != 0 && e.texture.lock() != texture) e.version = 0;
    // The name is made once per entry and survives later uploads, which replace only the image
    // behind it.
    if (e.id == 0) glGenTextures(1, &e.id);
    const FilterMode filter = Effective(texture->filterMode);
    if (e.version != texture->version()) {
        e.texture = texture;
        ToBytes(*texture, scratch_);
        ++uploads_;
        Upload(e.id, texture->width(), texture->height(), scratch_.data(), filter,
               texture->wrapMode);
        // GL holds the image now: art that can be made again lets its own copy go, and the
        // bytes of a large texture are not kept for the next upload.
        texture->UnloadPixels();
        // Swapping with an empty vector frees the memory, which clear() would not.
        if (scratch_.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(scratch_);
        e.version = texture->version();
        e.filter = filter;
        e.wrap = texture->wrapMode;
    } else if (e.filter != filter || e.wrap != texture->wrapMode) {
        // Same pixels, so no upload; mipmaps are built here because the image may have been
        // uploaded for a filter without them. SetMipmaps also takes effect this way, through
        // Effective.
        glBindTexture(GL_TEXTURE_2D, e.id);
        if (filter == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
        ApplySampling(filter, texture->wrapMode);
        e.filter = filter;
        e.wrap = texture->wrapMode;
    }
    return e.id;
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::DeleteAll() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    entries_.clear();
}

}  // namespace engine::gl
