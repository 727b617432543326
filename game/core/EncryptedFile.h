// Enciphered text files of the game (the career progress file) in the persistent data folder,
// through the DES text cipher. Writes are atomic.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct EncryptedFile {
    // The cipher key: the setting cipher.encrypted_file_key, default "vme3Hd8u".
    static std::string KEY();
    // Sub-folder of the persistent data folder; empty: files lie directly in it.
    static constexpr std::string_view DEEP_PATH = "";

    static bool FileExists(std::string_view fileName);
    // Persistent data folder, DEEP_PATH and fileName joined with the path separator.
    static std::string GetPath(std::string_view fileName);

    // "" when the file does not exist (callers treat it as no data); otherwise the deciphered
    // text. Nullopt when the file exists but cannot be read or deciphered, with `why` (when
    // given) saying which; the caller decides what to log. The file is left where it is.
    static std::optional<std::string> ReadFile(std::string_view fileName,
                                               std::string* why = nullptr);
    // Enciphers `content` and replaces the whole file atomically; false (logged) on failure.
    static bool WriteFile(std::string_view fileName, std::string_view content);
};
