/*
 * Keeps text enciphered on disk: writing enciphers first and then replaces the file, reading
 * reverses this. Both ask the settings for the key on each call, so a file written under one key
 * needs that same key when it is read.
 */
#include "game/core/EncryptedFile.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/core/CipherKeys.h"
#include "game/core/DES.h"
#include "game/core/GameSettings.h"

std::string EncryptedFile::KEY() {
    return CipherKeys::Get(GameSettings::EncryptedFileKey);
}

bool EncryptedFile::FileExists(std::string_view fileName) {
    std::error_code ec;
    // With the error code a failed lookup counts as "no file" instead of throwing; a folder of
    // that name does too.
    return std::filesystem::is_regular_file(GetPath(fileName), ec);
}

std::string EncryptedFile::GetPath(std::string_view fileName) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / DEEP_PATH / fileName)
        .string();
}

std::optional<std::string> EncryptedFile::ReadFile(std::string_view fileName, std::string* why) {
    if (!FileExists(fileName)) return std::string();
    const std::optional<std::string> text = engine::FileUtil::ReadFile(GetPath(fileName));
    if (!text) {
        if (why) *why = "the file cannot be read";
        return std::nullopt;
    }
    return DES::DecryptFromBase64(*text, KEY(), why);
}

bool EncryptedFile::WriteFile(std::string_view fileName, std::string_view content) {
    const std::optional<std::string> cipher = DES::EncryptToBase64(content, KEY());
    // Nothing has touched the disk yet, so the previous file survives a failed encipherment.
    if (!cipher) return false;
    return engine::FileUtil::WriteFileAtomic(GetPath(fileName), *cipher);
}
