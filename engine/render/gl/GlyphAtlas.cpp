/*
 * Turns a style, size and codepoint into a coverage box in a CPU-side pixel array, and copies
 * changed rows of that array to a GL texture on request. A lookup that misses the cache picks a
 * font, renders the glyph, trims it to its ink, finds room on a shelf and widens the dirty row
 * range, which the texture call then uploads and resets. Lookups make no GL calls; fetching or
 * deleting the texture needs a current context. Running out of room only sets a flag, and the
 * start of the next frame does the emptying, so positions handed out within a frame stay valid.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"

namespace engine::gl {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
enum FileIndex { kRegularFile, kBoldFile, kFallbackFile };

// The error_code overload keeps exists from throwing on a path it cannot query; such a path counts
// as absent and becomes the empty string that Font treats as no file.
std::string IfExists(const char* path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : "";
}

// Style takes bits 0-1, size the bits from 2 up and the codepoint those from 24 up, so the fields
// cannot overlap while size stays within kMaxPixelSize; Glyph clamps it first. Bold 'A' at 16
// gives 0x41 << 24 | 16 << 2 | 1 = 0x41000041.
uint64_t GlyphKey(FaceStyle style, int size, char32_t cp) {
    return (static_cast<uint64_t>(cp) << 24) | (static_cast<uint64_t>(size) << 2) |
           static_cast<uint64_t>(style);
}

bool IsBold(FaceStyle s) {
    return s == FaceStyle::Bold || s == FaceStyle::BoldItalic;
}
bool IsItalic(FaceStyle s) {
    return s == FaceStyle::Italic || s == FaceStyle::BoldItalic;
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
    files_ = {IfExists(kRegular), IfExists(kBold), IfExists(kFallback)};
    // Without a bold file, bold text takes the regular outlines, though still through its own font
    // slot.
    if (files_[kBoldFile].empty()) files_[kBoldFile] = files_[kRegularFile];
    pixels_.assign(static_cast<size_t>(kSize) * static_cast<size_t>(height_), 0);
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& byFile : fonts_)
        for (OpenFont& f : byFile)
            if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

bool GlyphAtlas::ok() {
    return Face(FaceStyle::Regular, 16) != nullptr;
}

TTF_Font* GlyphAtlas::Font(int file, int size, bool slant) {
    OpenFont& open = fonts_[file][slant ? 1 : 0];
    if (open.font) {
        // Sizes come in runs (a text's glyphs, then the next text's), so the switch is rare
        // next to the glyphs it serves; a glyph already in the atlas needs no font at all.
        if (open.size != size) {
            // On failure open.size keeps its old value, so the next request for this size tries
            // the switch again.
            if (TTF_SetFontSize(open.font, size) != 0) return nullptr;
            open.size = size;
        }
        return open.font;
    }
    if (open.tried) return nullptr;
    // Set before the attempt, so a slot whose file or library start failed is not retried for each
    // new glyph.
    open.tried = true;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (!warned_)
                Debug::LogErrorFormat("Text cannot be drawn: SDL_ttf does not start ({})",
                                      TTF_GetError());
            warned_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const std::string& path = files_[static_cast<size_t>(file)];
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font && file == kRegularFile && !warned_) {
        Debug::LogErrorFormat(
            "Text cannot be drawn: font {} does not open ({}); install fonts-dejavu-core", kRegular,
            path.empty() ? "missing" : TTF_GetError());
        warned_ = true;
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The style belongs to the font object, which is why slanted and upright text have
        // separate slots.
        if (slant) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    }
    open.font = font;
    open.size = size;
    return font;
}

int GlyphAtlas::openFonts() const {
    int n = 0;
    for (const auto& byFile : fonts_)
        for (const OpenFont& f : byFile) n += f.font ? 1 : 0;
    return n;
}

TTF_Font* GlyphAtlas::Face(FaceStyle style, int size) {
    return Font(IsBold(style) ? kBoldFile : kRegularFile, size, IsItalic(style));
}

// Picks the fallback font only if it really has the character, else the primary face even when
// that lacks it too. The two sit in different slots, so sizing one leaves the other alone.
TTF_Font* GlyphAtlas::FallbackFor(FaceStyle style, int size, char32_t cp) {
    TTF_Font* primary = Face(style, size);
    if (!primary || TTF_GlyphIsProvided32(primary, cp) || files_[kFallbackFile].empty())
        return primary;
    TTF_Font* fallback = Font(kFallbackFile, size, IsItalic(style));
    return fallback && TTF_GlyphIsProvided32(fallback, cp) ? fallback : primary;
}

FaceMetrics GlyphAtlas::Metrics(FaceStyle style, int size) {
    FaceMetrics m;
    if (TTF_Font* f = Face(style, std::clamp(size, 1, kMaxPixelSize))) {
        m.ascent = TTF_FontAscent(f);
        // SDL_ttf reports the descent as a negative number, while FaceMetrics holds it positive.
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

// Pairs are kerned only when both characters come from the primary face, since a font's kerning
// covers its own glyphs. The FallbackFor calls ask for the same size, so f is still set to it at
// the end.
int GlyphAtlas::Kerning(FaceStyle style, int size, char32_t previous, char32_t cp) {
    size = std::clamp(size, 1, kMaxPixelSize);
    TTF_Font* f = Face(style, size);
    if (!f || FallbackFor(style, size, cp) != f || FallbackFor(style, size, previous) != f)
        return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, previous, cp);
}

// Shelf packing: boxes go left to right, and a shelf is as high as its tallest box. One empty
// pixel is left around boxes so linear filtering does not pick up a neighbour: at shelfX_ 1 a box
// 10 wide fills columns 1-10 and the next starts at 12.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (shelfX_ + w + 1 > kSize) {  // next shelf
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > height_) {
        // Doubles from the current height up to kSize: with shelfY_ 250 and h 20, 271 rows are
        // needed and 256 becomes 512.
        int grown = height_;
        while (grown < shelfY_ + h + 1 && grown < kSize) grown *= 2;
        if (shelfY_ + h + 1 > grown) return false;
        // New rows on top: the glyphs in place keep their rows.
        pixels_.resize(static_cast<size_t>(kSize) * static_cast<size_t>(grown), 0);
        // Pixel positions survive the growth, but texture coordinates divided by the earlier
        // height do not.
        height_ = grown;
        resized_ = true;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphInfo& GlyphAtlas::Glyph(FaceStyle style, int size, char32_t cp) {
    size = std::clamp(size, 1, kMaxPixelSize);
    const uint64_t key = GlyphKey(style, size, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    GlyphInfo g;
    TTF_Font* font = FallbackFor(style, size, cp);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = advance;
    SDL_Surface* s =
        font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s && SDL_LockSurface(s) == 0) {
        // The surface is one line high, its top at the ascent, its left at the pen (or at the
        // glyph's overhang left of it). Keep only the inked box.
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        auto alphaAt = [s](int x, int y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            return static_cast<uint8_t>(row[x] >> 24);  // ARGB8888
        };
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // x1 stays -1 when no pixel has ink, as for a space; such a glyph takes no room and is
        // cached for its advance alone.
        if (x1 >= x0) {
            g.width = x1 - x0 + 1;
            g.height = y1 - y0 + 1;
            g.left = std::min(0, minx) + x0;
            // Surface row 0 lies at the ascent, so with ascent 15 and first inked row 4 the ink
            // starts 11 pixels above the baseline.
            g.top = TTF_FontAscent(font) - y0;
            int ax = 0, ay = 0;
            if (Place(g.width, g.height, ax, ay)) {
                g.inAtlas = true;
                g.atlasX = ax;
                g.atlasY = ay;
                // Atlas rows run bottom-up; the surface's top-down.
                for (int row = 0; row < g.height; ++row) {
                    uint8_t* dst = &pixels_[static_cast<size_t>(ay + g.height - 1 - row) * kSize +
                                            static_cast<size_t>(ax)];
                    for (int col = 0; col < g.width; ++col) dst[col] = alphaAt(x0 + col, y0 + row);
                }
                // dirtyHi_ below dirtyLo_ means nothing is waiting; the old dirtyLo_ must then be
                // ignored, or the range would stretch down to row 0.
                dirtyLo_ = dirtyHi_ < dirtyLo_ ? ay : std::min(dirtyLo_, ay);
                dirtyHi_ = std::max(dirtyHi_, ay + g.height - 1);
            } else {
                overflowed_ = true;
            }
        }
        SDL_UnlockSurface(s);
    }
    if (s) SDL_FreeSurface(s);
    // A glyph that found no room is not remembered: it is tried again after the atlas empties.
    if (!g.inAtlas && g.width > 0) {
        // Shared by the glyphs that find no room, so the returned reference is overwritten by the
        // next such call; read it before asking for another glyph.
        static GlyphInfo missing;
        missing = g;
        return missing;
    }
    // References into the map survive later insertions but not Clear.
    return glyphs_.emplace(key, g).first->second;
}

std::vector<uint8_t> GlyphAtlas::Bitmap(const GlyphInfo& g) const {
    std::vector<uint8_t> out;
    if (!g.inAtlas) return out;
    out.reserve(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int row = g.height - 1; row >= 0; --row) {
        const uint8_t* src =
            &pixels_[static_cast<size_t>(g.atlasY + row) * kSize + static_cast<size_t>(g.atlasX)];
        out.insert(out.end(), src, src + g.width);
    }
    return out;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    // Marks the full height, so the zeroed rows also replace the old glyphs in the texture.
    dirtyLo_ = 0;
    dirtyHi_ = height_ - 1;
    ++generation_;
}

void GlyphAtlas::BeginFrame() {
    if (!overflowed_) return;
    overflowed_ = false;
    Clear();
}

GLuint GlyphAtlas::texture() {
    // A changed height needs new storage, so the whole array is sent and the dirty range dropped.
    // The texture name stays the same.
    if (!texture_ || resized_) {
        if (!texture_) glGenTextures(1, &texture_);
        resized_ = false;
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirtyHi_ = -1;
        dirtyLo_ = 0;
        return texture_;
    }
    // Rows are sent at full atlas width, so the source is one contiguous block. With nothing dirty
    // the texture is not bound here; callers must bind it themselves.
    if (dirtyHi_ >= dirtyLo_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyLo_, kSize, dirtyHi_ - dirtyLo_ + 1, GL_RED,
                        GL_UNSIGNED_BYTE, &pixels_[static_cast<size_t>(dirtyLo_) * kSize]);
        dirtyHi_ = -1;
        dirtyLo_ = 0;
    }
    return texture_;
}

// The CPU pixels and cached glyphs stay, so the next texture() call can rebuild the texture in
// full without rendering glyphs again.
void GlyphAtlas::DeleteGl() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    resized_ = false;
    dirtyLo_ = 0;
    dirtyHi_ = height_ - 1;
}

}  // namespace engine::gl
