// The text cipher of the player's files: single DES in CBC mode with PKCS#7 padding, the 8 key
// bytes serving as both key and initialisation vector, carried as standard Base64 with "="
// padding and no line breaks. Kept only because the file formats need it; nothing new should
// use it. The fixed IV makes the same text always give the same cipher text.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DES {
    static constexpr std::size_t kKeySize = 8;  // bytes; a key string is taken as ASCII

    // Base64 of the cipher text of `text` (its UTF-8 bytes). Nullopt, logged, when the key is
    // not 8 bytes or is one of DES's weak keys.
    static std::optional<std::string> EncryptToBase64(std::string_view text, std::string_view key);

    // The text under a Base64 cipher text. Nullopt when the Base64 is malformed, the cipher
    // text is not whole blocks, the padding check fails or the key is unusable; `why` (when
    // given) then says which. Nothing is logged: the caller knows what the text was.
    static std::optional<std::string> DecryptFromBase64(std::string_view text, std::string_view key,
                                                        std::string* why = nullptr);

    // The bytes-level transform under the two above.
    static std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> data,
                                                            std::span<const std::uint8_t> key);
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> data,
                                                            std::span<const std::uint8_t> key,
                                                            std::string* why = nullptr);

    // Standard Base64 with padding; decoding skips white space and rejects anything else
    // outside the alphabet, missing or misplaced padding and stray bits.
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};
