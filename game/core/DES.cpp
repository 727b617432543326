/*
 * Encrypts and decrypts text with the nettle library's DES, doing the block chaining and padding
 * itself. Text is padded, chained block by block and then written as Base64; decryption takes the
 * same steps in reverse and stops at the first that fails. Both directions build the key through
 * MakeKey, which must succeed before the key is used as the first chaining block. Encrypt logs its
 * own failure, while the decrypting side hands the reason back through why.
 */
#include "game/core/DES.h"

#include <nettle/base64.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"

namespace {

using Block = std::array<std::uint8_t, DES_BLOCK_SIZE>;

// Lets callers pass a null why when they don't need the reason.
void SetWhy(std::string* why, std::string_view text) {
    if (why) *why = text;
}

// The expanded key, or nullopt with the reason.
std::optional<des_ctx> MakeKey(std::span<const std::uint8_t> key, std::string* why) {
    if (key.size() != DES::kKeySize) {
        SetWhy(why, "the key is " + std::to_string(key.size()) + " bytes, not 8");
        return std::nullopt;
    }
    des_ctx ctx{};
    // nettle returns 0 here for a key on DES's weak list, which is treated as a failure rather
    // than used.
    if (des_set_key(&ctx, key.data()) == 0) {
        SetWhy(why, "the key is a weak DES key");
        return std::nullopt;
    }
    return ctx;
}

// A view over the caller's characters, not a copy, so the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DES::Encrypt(std::span<const std::uint8_t> data,
                                                      std::span<const std::uint8_t> key) {
    std::string why;
    const std::optional<des_ctx> ctx = MakeKey(key, &why);
    if (!ctx) {
        engine::Debug::LogError("DES: cannot encrypt, " + why);
        return std::nullopt;
    }

    // PKCS#7: always 1 to 8 bytes of padding, each holding the padding's length.
    const std::size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> out(data.begin(), data.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));

    Block chain;
    // The copy fits the 8-byte block only because MakeKey has already checked the key's length.
    std::copy(key.begin(), key.end(), chain.begin());
    for (std::size_t at = 0; at < out.size(); at += DES_BLOCK_SIZE) {
        // The chain holds the previous cipher block, or the key for the first one. Mixing it in
        // and encrypting in place leaves the new cipher block there, ready for the next round.
        for (std::size_t i = 0; i < DES_BLOCK_SIZE; ++i) chain[i] ^= out[at + i];
        des_encrypt(&*ctx, DES_BLOCK_SIZE, chain.data(), chain.data());
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DES::Decrypt(std::span<const std::uint8_t> data,
                                                      std::span<const std::uint8_t> key,
                                                      std::string* why) {
    const std::optional<des_ctx> ctx = MakeKey(key, why);
    if (!ctx) return std::nullopt;
    // Refusing empty data here also guarantees that out.back() below has a byte to read.
    if (data.empty() || data.size() % DES_BLOCK_SIZE != 0) {
        SetWhy(why, "the cipher text is " + std::to_string(data.size()) +
                        " bytes, not a whole number of 8-byte blocks");
        return std::nullopt;
    }

    std::vector<std::uint8_t> out(data.size());
    Block chain;
    std::copy(key.begin(), key.end(), chain.begin());
    for (std::size_t at = 0; at < data.size(); at += DES_BLOCK_SIZE) {
        Block plain;
        des_decrypt(&*ctx, DES_BLOCK_SIZE, plain.data(), data.data() + at);
        for (std::size_t i = 0; i < DES_BLOCK_SIZE; ++i) {
            out[at + i] = plain[i] ^ chain[i];
            // The chain takes the cipher block, not the plain one, and only after the line above
            // has used the old value.
            chain[i] = data[at + i];
        }
    }

    const std::uint8_t pad = out.back();
    // The range is tested first, so that stepping back by pad stays inside the output, which holds
    // at least 8 bytes. An ending of 3, 3, 3 passes; 2, 3, 3 does not.
    const bool padOk =
        pad >= 1 && pad <= DES_BLOCK_SIZE &&
        std::all_of(out.end() - pad, out.end(), [pad](std::uint8_t b) { return b == pad; });
    if (!padOk) {
        SetWhy(why, "the padding is invalid (wrong key or damaged data)");
        return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

std::string DES::ToBase64(std::span<const std::uint8_t> bytes) {
    // Every started group of three bytes takes four characters, so 16 bytes need 24. The raw
    // encoder adds no terminator, and the string is sized exactly.
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> DES::FromBase64(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper bound: 24 characters reserve 18 bytes though they may decode to 16. The update call
    // sets length to the real count, and the buffer is cut to it at the end.
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = out.size();
    if (base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) != 1)
        return std::nullopt;
    // The update accepts text that breaks off inside a group of four; this final call is what
    // rejects it.
    if (base64_decode_final(&ctx) != 1) return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<std::string> DES::EncryptToBase64(std::string_view text, std::string_view key) {
    const std::optional<std::vector<std::uint8_t>> cipher = Encrypt(Bytes(text), Bytes(key));
    if (!cipher) return std::nullopt;
    return ToBase64(*cipher);
}

std::optional<std::string> DES::DecryptFromBase64(std::string_view text, std::string_view key,
                                                  std::string* why) {
    const std::optional<std::vector<std::uint8_t>> cipher = FromBase64(text);
    if (!cipher) {
        SetWhy(why, "the text is not valid Base64");
        return std::nullopt;
    }
    // Decrypt fills in why itself, so its failure is passed on without a new reason.
    const std::optional<std::vector<std::uint8_t>> plain = Decrypt(*cipher, Bytes(key), why);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
