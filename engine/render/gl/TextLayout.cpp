/*
 * Turns a string with optional style tags into positioned glyph quads in the rectangle's local
 * units, with y pointing up. The text is first split into styled characters, then measured through
 * the atlas, wrapped into lines, and placed by alignment; best fit repeats that whole pass at
 * several font sizes. Measuring also adds missing glyphs to the atlas, so a layout changes shared
 * atlas state. The quads carry atlas positions, which makes a result stale once the atlas
 * generation changes.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"

namespace engine::gl {

namespace {

struct StyledChar {
    char32_t cp;
    FaceStyle style;
    float size;  // UI units
    bool hasColor;
    Color color;
};

FaceStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FaceStyle::BoldItalic;
    if (bold) return FaceStyle::Bold;
    return italic ? FaceStyle::Italic : FaceStyle::Regular;
}

// Accepts exactly 6 or 8 digits, so the value always fits 32 bits; on a bad digit `out` is left as
// it was.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    for (char ch : hex) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes 0xFF8000FF, the same
    // layout as eight digits.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = Color::FromBytes(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
    return true;
}

bool ParseColor(std::string_view value, Color& out) {
    // A quote is dropped at either end on its own, without checking that the two match.
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value = value.substr(1);
    if (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.remove_suffix(1);
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1), out);
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000},   {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"green", 0x008000},
        {"lime", 0x00FF00},    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},
        {"magenta", 0xFF00FF}, {"grey", 0x808080},  {"gray", 0x808080},   {"orange", 0xFFA500},
        {"purple", 0x800080},  {"brown", 0xA52A2A}, {"silver", 0xC0C0C0}};
    // The comparison is exact, so names match in lower case only; an unknown name makes Parse keep
    // the tag as text.
    for (const Named& n : kNames)
        if (value == n.name) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    return false;
}

// Splits the text into characters with their style; tags are consumed when rich text is on
// and the tag is one we know, else kept as text.
std::vector<StyledChar> Parse(const TextLayoutRequest& r, float baseSize) {
    std::vector<StyledChar> out;
    const bool baseBold = r.fontStyle == FontStyle::Bold || r.fontStyle == FontStyle::BoldAndItalic;
    const bool baseItalic =
        r.fontStyle == FontStyle::Italic || r.fontStyle == FontStyle::BoldAndItalic;
    // Counters rather than flags, so nested tags close one level at a time: after <b><b>x</b> the
    // text is still bold. A closing tag with nothing open is swallowed and changes nothing.
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    const std::string_view s = r.text;
    size_t i = 0;
    while (i < s.size()) {
        if (r.richText && s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i")
                    italic = std::max(0, italic - 1);
                else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "/size") {
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), c))
                    colors.push_back(c);
                else if (tag.starts_with("size=")) {
                    // strtof needs a terminated string, which a view into the text is not. The
                    // whole value must be a number: "12px" leaves end at 'p' and the tag stays
                    // visible. Accepted sizes are multiplied by tagSizeScale here, as they come
                    // unscaled from the text.
                    const std::string value(tag.substr(5));
                    char* end = nullptr;
                    const float v = std::strtof(value.c_str(), &end);
                    if (end && end != value.c_str() && *end == '\0' && v > 0)
                        sizes.push_back(v * r.tagSizeScale);
                    else
                        known = false;
                } else
                    known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached for the '<' of an unknown tag: only that character is taken, and the scan
        // goes on right behind it. In "<<b>" the first '<' is printed and <b> still turns bold on.
        const char32_t cp = NextCodepoint(s, i);
        // Dropping carriage returns makes CRLF count as one line break.
        if (cp == '\r') continue;
        // A size tag replaces baseSize, so best fit, which varies only baseSize, does not shrink
        // text inside such a tag.
        out.push_back({cp, StyleOf(baseBold || bold > 0, baseItalic || italic > 0),
                       sizes.empty() ? baseSize : sizes.back(), !colors.empty(),
                       colors.empty() ? Color::white() : colors.back()});
    }
    return out;
}

struct Measured {
    int px;       // raster size
    float scale;  // local units per raster pixel
};

// px times scale always gives back the requested size, so rounding and clamping alter sharpness,
// not the nominal layout size. Size 14 at 1.5 pixels per unit gives 21 px and scale 0.667; size
// 200 at 2 would need 400 px, is held at 256 and gets scale 0.781.
Measured Raster(float size, float ppu) {
    const int px =
        std::clamp(static_cast<int>(std::lround(size * ppu)), 1, GlyphAtlas::kMaxPixelSize);
    return {px, size / static_cast<float>(px)};
}

struct Line {
    size_t begin, end;  // chars [begin, end)
};

struct Built {
    TextLayoutResult result;
    bool fits;
};

// One complete layout at a given base size. Widths are settled before wrapping, and lines before
// alignment, because each stage reads the results of the one before.
Built Build(GlyphAtlas& atlas, const TextLayoutRequest& r, int fontSize) {
    const std::vector<StyledChar> chars = Parse(r, static_cast<float>(fontSize));
    const float ppu = r.pixelsPerUnit > 0 ? r.pixelsPerUnit : 1.0f;
    // Zero or less turns wrapping off, and the fit test at the end then ignores the width as well.
    const float wrapWidth = r.rect.width;

    std::vector<float> advance(chars.size(), 0.0f);
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        if (c.cp == '\n') continue;
        const Measured m = Raster(c.size, ppu);
        advance[i] = static_cast<float>(atlas.Glyph(c.style, m.px, c.cp).advance) * m.scale;
        // Kerning needs both characters in the same face at the same size, and a pair split by a
        // newline has none. It is added to the later character's advance.
        if (i > 0 && chars[i - 1].style == c.style && chars[i - 1].size == c.size &&
            chars[i - 1].cp != '\n')
            advance[i] +=
                static_cast<float>(atlas.Kerning(c.style, m.px, chars[i - 1].cp, c.cp)) * m.scale;
    }

    // Greedy word wrap; a word wider than the line breaks between characters.
    std::vector<Line> lines;
    bool brokeAWord = false;
    size_t lineBegin = 0;
    float lineWidth = 0;
    auto isSpace = [&](size_t i) { return chars[i].cp == ' ' || chars[i].cp == '\t'; };
    size_t i = 0;
    // The extra step at chars.size() closes the last line, so empty text still gives one line and
    // "a\n" gives two, the second empty.
    while (i <= chars.size()) {
        if (i == chars.size() || chars[i].cp == '\n') {
            lines.push_back({lineBegin, i});
            lineBegin = i + 1;
            lineWidth = 0;
            ++i;
            continue;
        }
        // Spaces never start a new line themselves; they may run past the edge, and only the next
        // word is tested against the width.
        if (isSpace(i)) {
            lineWidth += advance[i];
            ++i;
            continue;
        }
        size_t wordEnd = i;
        float wordWidth = 0;
        while (wordEnd < chars.size() && chars[wordEnd].cp != '\n' && !isSpace(wordEnd))
            wordWidth += advance[wordEnd++];
        // With width 100, a line at 60 and a word of 50, 110 is too much and the word moves down.
        // The test on lineBegin avoids pushing an empty line when the word already starts one. The
        // small tolerance absorbs rounding in the summed advances.
        if (wrapWidth > 0 && lineWidth + wordWidth > wrapWidth + 1e-3f && i > lineBegin) {
            // The word starts the next line; the spaces before it end this one.
            lines.push_back({lineBegin, i});
            lineBegin = i;
            lineWidth = 0;
        }
        if (wrapWidth > 0 && wordWidth > wrapWidth + 1e-3f) {
            for (size_t k = i; k < wordEnd; ++k) {
                // Requiring k > lineBegin leaves at least one character on a line however narrow
                // the rectangle is. For three characters of 10 in a width of 25 the break comes
                // before the third.
                if (lineWidth + advance[k] > wrapWidth + 1e-3f && k > lineBegin) {
                    brokeAWord = true;
                    lines.push_back({lineBegin, k});
                    lineBegin = k;
                    lineWidth = 0;
                }
                lineWidth += advance[k];
            }
        } else {
            lineWidth += wordWidth;
        }
        // lineWidth holds the width of the last piece by now, so following words can continue on
        // that line.
        i = wordEnd;
    }

    // Line metrics: the tallest character decides; an empty line takes the base size.
    struct LineMetrics {
        float ascent = 0, descent = 0, skip = 0, width = 0;
    };
    std::vector<LineMetrics> metrics(lines.size());
    const FaceStyle baseStyle =
        StyleOf(r.fontStyle == FontStyle::Bold || r.fontStyle == FontStyle::BoldAndItalic,
                r.fontStyle == FontStyle::Italic || r.fontStyle == FontStyle::BoldAndItalic);
    for (size_t l = 0; l < lines.size(); ++l) {
        LineMetrics& lm = metrics[l];
        auto take = [&](FaceStyle style, float size) {
            const Measured m = Raster(size, ppu);
            const FaceMetrics fm = atlas.Metrics(style, m.px);
            lm.ascent = std::max(lm.ascent, static_cast<float>(fm.ascent) * m.scale);
            lm.descent = std::max(lm.descent, static_cast<float>(fm.descent) * m.scale);
            lm.skip = std::max(lm.skip, static_cast<float>(fm.lineSkip) * m.scale);
        };
        // Without this an empty line would have no height and blank lines would collapse.
        if (lines[l].begin >= lines[l].end) take(baseStyle, static_cast<float>(fontSize));
        float pen = 0, inked = 0;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            take(chars[k].style, chars[k].size);
            pen += advance[k];
            if (!isSpace(k)) inked = pen;  // trailing spaces do not count for alignment
        }
        lm.width = inked;
    }

    TextLayoutResult out;
    out.fontSize = fontSize;
    out.lines = static_cast<int>(lines.size());
    // First ascent, then one scaled skip per further line, then the last descent: ascent 12, skip
    // 16, descent 3 and spacing 1 give 12 + 16 + 16 + 3 = 47 for three lines. The placing loop
    // below must take the same steps, or middle and bottom alignment drift.
    float height = 0;
    for (size_t l = 0; l < lines.size(); ++l)
        height += l == 0 ? metrics[l].ascent : metrics[l].skip * r.lineSpacing;
    if (!lines.empty()) height += metrics.back().descent;
    float width = 0;
    for (const LineMetrics& lm : metrics) width = std::max(width, lm.width);
    out.width = width;
    out.height = height;

    // Relies on the alignment values running left, centre, right within top, middle, bottom: 5
    // gives column 2 and row 1, right-aligned in the middle.
    const int col = static_cast<int>(r.alignment) % 3, row = static_cast<int>(r.alignment) / 3;
    const Rect& rc = r.rect;
    const float top = row == 0   ? rc.yMax()
                      : row == 1 ? rc.center().y + height * 0.5f
                                 : rc.yMin() + height;
    float baseline = top;
    for (size_t l = 0; l < lines.size(); ++l) {
        baseline -= l == 0 ? metrics[l].ascent : metrics[l].skip * r.lineSpacing;
        const float w = metrics[l].width;
        float pen = col == 0 ? rc.xMin() : col == 1 ? rc.center().x - w * 0.5f : rc.xMax() - w;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            const StyledChar& c = chars[k];
            const Measured m = Raster(c.size, ppu);
            // The same lookup as in the measuring pass, so normally a cache hit. A glyph that
            // found no room yields no quad, but its advance still moves the pen.
            const GlyphInfo& g = atlas.Glyph(c.style, m.px, c.cp);
            // Kerning was folded into this character's advance; it moves the glyph as well.
            const float kern = advance[k] - static_cast<float>(g.advance) * m.scale;
            if (g.inAtlas) {
                LaidGlyph lg;
                const float x = pen + kern + static_cast<float>(g.left) * m.scale;
                // The quad starts at its lower edge: ink 14 high whose top is 11 above the
                // baseline begins 3 below it.
                const float y = baseline + static_cast<float>(g.top - g.height) * m.scale;
                lg.quad = {x, y, static_cast<float>(g.width) * m.scale,
                           static_cast<float>(g.height) * m.scale};
                // Kept in atlas pixels, which stay right if the atlas grows later; a v coordinate
                // would depend on its height.
                lg.atlasX = g.atlasX, lg.atlasY = g.atlasY, lg.atlasW = g.width,
                lg.atlasH = g.height;
                lg.hasColor = c.hasColor;
                lg.color = c.color;
                out.glyphs.push_back(lg);
            }
            pen += advance[k];
        }
    }
    // Best fit never takes a size that splits a word (a number, a name) between its letters
    // while a smaller one keeps it whole.
    const bool fits = (rc.width <= 0 || width <= rc.width + 1e-3f) &&
                      (rc.height <= 0 || height <= rc.height + 1e-3f) && !brokeAWord;
    return {std::move(out), fits};
}

}  // namespace

TextLayoutResult LayoutText(GlyphAtlas& atlas, const TextLayoutRequest& request) {
    if (!request.bestFit) return Build(atlas, request, request.fontSize).result;
    // The largest size between the limits that fits the rectangle; the smallest when none does.
    int lo = std::max(1, std::min(request.minSize, request.maxSize)),
        hi = std::max(lo, request.maxSize);
    Built best = Build(atlas, request, lo);
    if (!best.fits) return std::move(best.result);
    while (lo < hi) {
        // Rounded up so the range always shrinks: with lo 15 and hi 16, rounding down would try 15
        // again and never end. The search takes for granted that sizes above a failing one fail
        // too; `best` always holds the layout for lo.
        const int mid = (lo + hi + 1) / 2;
        // Every size tried also puts its glyphs into the atlas, not just the one finally chosen.
        Built b = Build(atlas, request, mid);
        if (b.fits) {
            lo = mid;
            best = std::move(b);
        } else {
            hi = mid - 1;
        }
    }
    return std::move(best.result);
}

// Measures the scale along one axis only, as the length of the first three entries of m.m[0]; a
// rotation with uniform scale 2 still gives 2. Raster then uses this value for both directions.
float PixelsPerUnit(const Transform& transform) {
    const Matrix4x4 m = transform.localToWorldMatrix();
    return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
}

TextLayoutRequest RequestFor(Text& text, float pixelsPerUnit) {
    TextLayoutRequest r;
    r.text = text.text;
    r.fontSize = TextScale::Apply(text.fontSize);
    r.fontStyle = text.fontStyle;
    r.alignment = text.alignment;
    r.lineSpacing = text.lineSpacing;
    r.richText = text.richText;
    r.bestFit = text.resizeTextForBestFit;
    r.minSize = TextScale::Apply(text.resizeTextMinSize);
    r.maxSize = TextScale::Apply(text.resizeTextMaxSize);
    // Font sizes are scaled here, tag sizes later in Parse with this factor, so both follow the
    // same text scale and neither is scaled twice.
    r.tagSizeScale = TextScale::Get();
    r.rect = text.rectTransform().rect();
    r.pixelsPerUnit = pixelsPerUnit;
    return r;
}

}  // namespace engine::gl
