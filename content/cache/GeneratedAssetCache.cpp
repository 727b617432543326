/*
 * Stores generated textures, sprites and sounds as binary files and reads them back, giving a miss
 * when a file does not fit what is expected. A write packs a magic number, header fields and raw
 * pixels or samples into a Writer, and Store puts those bytes into the folder that Folder() picks.
 * Textures and sprites come back through Load and a Reader, while sounds are streamed by
 * ReadSoundEntry or mapped by MapSound. The files carry no field tags, so each writer and its
 * readers must agree on the order and width of the fields.
 */
#include "content/cache/GeneratedAssetCache.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <optional>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "GeneratorVersion.h"
#include "engine/platform/MappedFile.h"

namespace content::GeneratedAssetCache {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kTextureMagic = 0x31545753;  // "SWT1"
constexpr uint32_t kSpriteMagic = 0x31535753;   // "SWS1"
constexpr uint32_t kSoundMagic = 0x31415753;    // "SWA1", float samples
constexpr uint32_t kPcm16Magic = 0x32415753;    // "SWA2", 16-bit samples

// Picks the magic from the sample width, so a float vector and an int16_t vector cannot be read
// from each other's files even when the shape matches.
template <class T>
constexpr uint32_t SoundMagic() {
    return sizeof(T) == sizeof(float) ? kSoundMagic : kPcm16Magic;
}
// Bounds the pixel count a damaged header can ask for: 16384 x 16384 is 2^28 pixels, or 1 GiB at
// four bytes each.
constexpr uint32_t kMaxSide = 16384;

// Entry names are the art's and sound's own names; anything else in them becomes '_' so a
// name can never reach outside the folder.
std::string FileName(std::string_view kind, std::string_view name) {
    // Kind and name are joined with a dash, so the texture "ui/ring" is kept in
    // "texture-ui_ring.bin". The kind prefix lets a texture and a sprite share a name without
    // sharing a file.
    std::string out(kind);
    out += '-';
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return out + ".bin";
}

// Appends values to one growing buffer in the machine's own byte order, with no padding between
// fields.
class Writer {
public:
    // Copies the object's bytes as they lie in memory, so T must be a plain value without
    // pointers. Changing the layout of such a type changes the file format.
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const char*>(&v);
        bytes.append(p, sizeof v);
    }
    // The length goes first as 32 bits, which is how GetString knows where the text ends.
    void PutString(std::string_view s) {
        Put(static_cast<uint32_t>(s.size()));
        bytes.append(s);
    }
    // Writes no element count: the reader has to work it out from fields stored earlier, such as
    // width times height.
    template <class T>
    void PutArray(const std::vector<T>& v) {
        bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    std::string bytes;
};

// Takes fields from a buffer in the order Writer put them there. The position stays at or below
// the buffer's size, so the subtraction in the bounds checks cannot wrap round.
class Reader {
public:
    explicit Reader(std::string_view b) : bytes(b) {}
    template <class T>
    bool Get(T& v) {
        if (bytes.size() - at < sizeof v) return false;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
    bool GetString(std::string& s) {
        uint32_t n = 0;
        if (!Get(n) || bytes.size() - at < n) return false;
        s.assign(bytes.data() + at, n);
        at += n;
        return true;
    }
    // Dividing the bytes left by the element size, rather than multiplying the count, keeps a huge
    // count from overflowing past the check. The vector grows only once the data is known to be
    // there.
    template <class T>
    bool GetArray(std::vector<T>& v, size_t count) {
        if ((bytes.size() - at) / sizeof(T) < count) return false;
        v.resize(count);
        std::memcpy(v.data(), bytes.data() + at, count * sizeof(T));
        at += count * sizeof(T);
        return true;
    }
    // Callers ask this after the last field, so an entry with extra bytes at its end counts as
    // malformed.
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;  // of the caller's buffer
    size_t at = 0;
};

// Reads a whole entry into memory; a cache that is off, a file that does not open and a failed
// read all give nullopt.
std::optional<std::string> Load(std::string_view kind, std::string_view name) {
    const fs::path folder = Folder();
    if (folder.empty()) return std::nullopt;
    std::ifstream in(folder / FileName(kind, name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Clears entries of other generator versions when this version's folder is first made.
void DropOtherVersions(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder.parent_path(), ec)) {
        const std::string n = e.path().filename().string();
        if (e.path() != folder && n.starts_with("generated-")) fs::remove_all(e.path(), ec);
    }
}

// Writes to a temporary file in the target's own folder, then renames it. Errors are dropped,
// because a lost entry only means the asset is generated again.
void Store(std::string_view kind, std::string_view name, const std::string& bytes) {
    const fs::path folder = Folder();
    if (folder.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return;
        // Runs only after this call found the folder missing and made it, so ordinary writes do
        // not scan the parent folder.
        DropOtherVersions(folder);
    }
    // The process id separates temporary names between running games, and this counter separates
    // them between threads and calls of one game.
    static std::atomic<unsigned> serial{0};
    const fs::path target = folder / FileName(kind, name);
    const fs::path temp = folder / (target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                                    std::to_string(serial.fetch_add(1)));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            out.close();
            fs::remove(temp, ec);
            return;
        }
    }
    // On POSIX a rename within one folder replaces an existing file in a single step, so a reader
    // opening the entry gets either the old file or the new one.
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
}

// Also forms the tail of a sprite entry. GetTexture must read the same fields in the same order.
void PutTexture(Writer& w, const engine::Texture2D& t) {
    w.PutString(t.name);
    w.Put(static_cast<uint32_t>(t.width()));
    w.Put(static_cast<uint32_t>(t.height()));
    w.Put(static_cast<uint8_t>(t.filterMode));
    w.Put(static_cast<uint8_t>(t.wrapMode));
    w.PutArray(t.pixels());
}

std::shared_ptr<engine::Texture2D> GetTexture(Reader& r) {
    std::string name;
    uint32_t width = 0, height = 0;
    uint8_t filter = 0, wrap = 0;
    if (!r.GetString(name) || !r.Get(width) || !r.Get(height) || !r.Get(filter) || !r.Get(wrap)) return nullptr;
    // Zero sides are refused along with oversized ones, before the product of the two is used as a
    // pixel count.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // The stored bytes are checked against the highest accepted enumerators before the casts
    // below, so a damaged byte does not become an unknown mode.
    if (filter > static_cast<uint8_t>(engine::FilterMode::Trilinear) ||
        wrap > static_cast<uint8_t>(engine::TextureWrapMode::Mirror))
        return nullptr;
    std::vector<uint32_t> pixels;
    // Widening to size_t before multiplying keeps the product out of 32-bit arithmetic. A 160 by
    // 200 texture needs 32000 values, 128000 bytes.
    if (!r.GetArray(pixels, static_cast<size_t>(width) * height)) return nullptr;
    auto t = engine::Texture2D::Create(static_cast<int>(width), static_cast<int>(height));
    t->name = std::move(name);
    t->filterMode = static_cast<engine::FilterMode>(filter);
    t->wrapMode = static_cast<engine::TextureWrapMode>(wrap);
    t->SetPackedPixels(std::move(pixels));
    t->Apply();
    return t;
}

}  // namespace

// Works the path out from the environment on each call and creates nothing; Store makes the folder
// when it first needs it.
fs::path Folder() {
    fs::path base;
    if (const char* own = std::getenv("SPEEDWAY_CACHE_DIR")) {
        // A variable that is set but empty stops here instead of falling through to the other
        // locations, unlike an empty XDG_CACHE_HOME or HOME, which counts as unset.
        if (!*own) return {};
        base = own;
    } else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        base = fs::path(xdg) / "speedway";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".cache" / "speedway";
    } else {
        return {};
    }
    // DropOtherVersions recognises old folders by this same "generated-" prefix, so the two must
    // change together.
    return base / ("generated-" + std::string(GeneratorVersion()));
}

std::string_view GeneratorVersion() { return SPEEDWAY_GENERATOR_VERSION; }

std::shared_ptr<engine::Texture2D> ReadTexture(std::string_view name) {
    std::optional<std::string> bytes = Load("texture", name);
    if (!bytes) return nullptr;
    Reader r(*bytes);
    uint32_t magic = 0;
    if (!r.Get(magic) || magic != kTextureMagic) return nullptr;
    auto t = GetTexture(r);
    // A texture followed by leftover bytes is dropped too, since the entry then does not have the
    // format this build writes.
    return t && r.AtEnd() ? t : nullptr;
}

void WriteTexture(std::string_view name, const engine::Texture2D& texture) {
    Writer w;
    w.Put(kTextureMagic);
    PutTexture(w, texture);
    Store("texture", name, w.bytes);
}

std::shared_ptr<engine::Sprite> ReadSprite(std::string_view name) {
    std::optional<std::string> bytes = Load("sprite", name);
    if (!bytes) return nullptr;
    Reader r(*bytes);
    uint32_t magic = 0;
    std::string spriteName;
    engine::Rect rect;
    engine::Vector2 pivot;
    float ppu = 0;
    engine::Vector4 border;
    // The chain stops at the first field that fails, so later fields are not read from a wrong
    // position. Its order is that of WriteSprite.
    if (!r.Get(magic) || magic != kSpriteMagic || !r.GetString(spriteName) || !r.Get(rect) || !r.Get(pivot) ||
        !r.Get(ppu) || !r.Get(border))
        return nullptr;
    auto texture = GetTexture(r);
    // Written as a negation so that a NaN is refused together with zero and negative values.
    if (!texture || !r.AtEnd() || !(ppu > 0)) return nullptr;
    auto sprite = engine::Sprite::Create(std::move(texture), rect, pivot, ppu, border);
    sprite->name = std::move(spriteName);
    return sprite;
}

void WriteSprite(std::string_view name, const engine::Sprite& sprite) {
    // A sprite without a texture gets no entry, as GetTexture would have nothing to rebuild it
    // from.
    if (!sprite.texture()) return;
    Writer w;
    w.Put(kSpriteMagic);
    w.PutString(sprite.name);
    w.Put(sprite.rect());
    w.Put(sprite.pivot());
    w.Put(sprite.pixelsPerUnit());
    w.Put(sprite.border());
    PutTexture(w, *sprite.texture());
    Store("sprite", name, w.bytes);
}

namespace {
// Sounds are the large entries (music is megabytes): the samples go from the file straight
// into their vector, with no copy of the whole entry in between.
template <class T>
bool ReadSoundEntry(std::string_view name, std::string& clipName, uint32_t& samples, uint32_t& channels,
                    uint32_t& frequency, std::vector<T>& out) {
    const fs::path folder = Folder();
    if (folder.empty()) return false;
    const fs::path path = folder / FileName("sound", name);
    std::error_code ec;
    // The size on disk is taken up front so it can be compared with what the header promises
    // before memory is set aside for samples.
    const std::uintmax_t size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return false;
    auto get = [&in](auto& v) { return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v)); };
    uint32_t magic = 0, nameLength = 0;
    // The 4096 limit keeps a damaged length from growing the name buffer; MapSound applies the
    // same one.
    if (!get(magic) || magic != SoundMagic<T>() || !get(nameLength) || nameLength > 4096) return false;
    clipName.resize(nameLength);
    if (!in.read(clipName.data(), nameLength) || !get(samples) || !get(channels) || !get(frequency)) return false;
    if ((channels != 1 && channels != 2) || frequency == 0 || samples > (1u << 28)) return false;
    // Magic, name length, samples and channels make four 32-bit fields and the frequency a fifth.
    // With a six-letter name the header is 26 bytes, so 1000 stereo float samples need a file of
    // 26 + 2000 * 4 = 8026 bytes.
    const std::uintmax_t header = 4 * sizeof(uint32_t) + nameLength + sizeof(uint32_t);
    const size_t count = static_cast<size_t>(samples) * channels;
    if (size != header + count * sizeof(T)) return false;
    out.resize(count);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T))));
}

// Reads into a local vector and moves it out only when the stored shape equals the one asked for,
// so the caller's vector is untouched on a miss.
template <class T>
bool ReadShaped(std::string_view name, int samples, int channels, int frequency, std::vector<T>& out) {
    std::string clipName;
    uint32_t s = 0, c = 0, f = 0;
    std::vector<T> data;
    if (!ReadSoundEntry(name, clipName, s, c, f, data)) return false;
    if (static_cast<int>(s) != samples || static_cast<int>(c) != channels || static_cast<int>(f) != frequency)
        return false;
    out = std::move(data);
    return true;
}

template <class T>
void WriteShaped(std::string_view name, std::string_view clipName, int samples, int channels, int frequency,
                 const std::vector<T>& data) {
    // Data that does not fill the stated shape is not stored, since the readers derive the sample
    // count from that shape.
    if (data.size() != static_cast<size_t>(samples) * static_cast<size_t>(channels)) return;
    Writer w;
    w.Put(SoundMagic<T>());
    w.PutString(clipName);
    w.Put(static_cast<uint32_t>(samples));
    w.Put(static_cast<uint32_t>(channels));
    w.Put(static_cast<uint32_t>(frequency));
    w.PutArray(data);
    Store("sound", name, w.bytes);
}
}  // namespace

// The element type of the caller's vector chooses the template, and through it the magic that the
// file must carry.
bool ReadSound(std::string_view name, int samples, int channels, int frequency, std::vector<float>& out) {
    return ReadShaped(name, samples, channels, frequency, out);
}

bool ReadSound(std::string_view name, int samples, int channels, int frequency, std::vector<int16_t>& out) {
    return ReadShaped(name, samples, channels, frequency, out);
}

// Checks the header in place and copies no samples. The file is handed on together with the byte
// offset at which its samples begin.
engine::AudioClip::Pcm16 MapSound(std::string_view name, int samples, int channels, int frequency) {
    const fs::path folder = Folder();
    if (folder.empty()) return {};
    auto file = engine::MappedFile::Open(folder / FileName("sound", name));
    if (!file) return {};
    // The header as ReadSoundEntry reads it: magic, name, samples, channels, frequency.
    const uint8_t* at = file->data();
    const size_t size = file->size();
    // Uses memcpy because the name in front can leave the fields at any alignment: a six-letter
    // name puts the sample count at offset 14.
    auto u32 = [&](size_t offset) {
        uint32_t v = 0;
        std::memcpy(&v, at + offset, 4);
        return v;
    };
    if (size < 8 || u32(0) != kPcm16Magic) return {};
    const uint32_t nameLength = u32(4);
    // Twenty bytes are the five fixed fields, so passing this check makes the three shape reads
    // below stay inside the mapping.
    if (nameLength > 4096 || size < 20 + static_cast<size_t>(nameLength)) return {};
    const size_t shape = 8 + nameLength;
    if (u32(shape) != static_cast<uint32_t>(samples) || u32(shape + 4) != static_cast<uint32_t>(channels) ||
        u32(shape + 8) != static_cast<uint32_t>(frequency))
        return {};
    const size_t data = shape + 12;
    // An exact match is required, so a cut-off file is refused before playback could run past its
    // end.
    if (size != data + static_cast<size_t>(samples) * static_cast<size_t>(channels) * sizeof(int16_t)) return {};
    return engine::AudioClip::Pcm16(std::move(file), data);
}

// Takes the shape from the file instead of checking it against a request. It looks for float
// samples, so a 16-bit entry is a miss here.
std::shared_ptr<engine::AudioClip> ReadSound(std::string_view name) {
    std::string clipName;
    uint32_t s = 0, c = 0, f = 0;
    std::vector<float> data;
    if (!ReadSoundEntry(name, clipName, s, c, f, data)) return nullptr;
    return engine::AudioClip::Create(clipName, static_cast<int>(s), static_cast<int>(c), static_cast<int>(f),
                                     std::move(data));
}

void WriteSound(std::string_view name, std::string_view clipName, int samples, int channels, int frequency,
                const std::vector<float>& data) {
    WriteShaped(name, clipName, samples, channels, frequency, data);
}

void WriteSound(std::string_view name, std::string_view clipName, int samples, int channels, int frequency,
                const std::vector<int16_t>& data) {
    WriteShaped(name, clipName, samples, channels, frequency, data);
}

}  // namespace content::GeneratedAssetCache
