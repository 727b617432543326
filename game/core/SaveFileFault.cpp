/*
 * Report only logs and sets the file aside; the caller itself has to supply the defaults that the
 * message promises.
 */
#include "game/core/SaveFileFault.h"

#include "engine/core/Debug.h"
#include "engine/platform/FileUtil.h"

void SaveFileFault::Report(std::string_view what, const std::string& path, std::string_view why) {
    engine::Debug::LogError(std::string(what) + " could not be read from '" + path + "' (" +
                            std::string(why) + "); using defaults");
    engine::FileUtil::KeepBadCopy(path);
}
