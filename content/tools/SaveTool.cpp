/*
 * Shows or replaces one of the game's enciphered save files from the command line. Run checks the
 * arguments, picks the row of kKinds for the file and points the application at the data folder,
 * then hands over to Show or Write. Both use that row's path, key and record type, so a new kind
 * of file needs only a new row. Results go to `out` and complaints to `err`; the exit code is 0
 * for success, 1 when the file or the input fails and 2 for wrong usage.
 */
#include "content/tools/SaveTool.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtil.h"
#include "game/career/GameProgress.h"
#include "game/career/LevelProgress.h"
#include "game/career/RecordsManager.h"
#include "game/core/DES.h"
#include "game/core/EncryptedFile.h"
#include "game/core/JsonFields.h"
#include "game/services/PlayerData.h"
#include "game/services/UserPreferences.h"

namespace {

// One enciphered file of the game. `canonical` reads JSON the way the game does and gives
// the JSON the game would write for it.
struct SaveFileKind {
    std::string_view name;
    // A function, not a stored string: it is called only after Run has applied --data-dir.
    std::string (*path)();
    std::string (*key)();
    std::optional<std::string> (*canonical)(std::string_view json, std::string* why);
};

// A round trip through the game's own record type, so a key the record does not know is missing
// from the result. When the record refuses the JSON the result is empty and the reason is in
// `why`.
template <class Record>
std::optional<std::string> Canonical(std::string_view json, std::string* why) {
    const std::optional<Record> record = Record::FromJson(json, why);
    if (!record) return std::nullopt;
    return record->ToJson();
}

const std::array<SaveFileKind, 3> kKinds = {{
    {"player", &UserPreferences::DefaultFilePath, &UserPreferences::DESKey, &Canonical<PlayerData>},
    {"progress", &GameProgress::FilePath, &EncryptedFile::KEY,
     &Canonical<LevelProgressListSerializable>},
    {"records", &RecordsManager::FilePath, &RecordsManager::DESKey,
     &Canonical<RecordsManager::LocalRecordsSerialize>},
}};

const std::array<engine::OptionSpec, 3> kOptions = {{
    {.name = "data-dir",
     .valueName = "DIR",
     .help = "the game's data folder (default: the game's)"},
    {.name = "pretty", .help = "show: indent the JSON"},
    {.name = "help", .help = "this text", .shortName = 'h'},
}};

// Matches the whole name, case included. The result points into kKinds and not at `name`, so a
// temporary string may be passed.
const SaveFileKind* FindKind(std::string_view name) {
    for (const SaveFileKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// Reads only. A missing file, an unreadable one and one that does not decipher each get their own
// message, and nothing is printed to `out` for them.
int Show(const SaveFileKind& kind, bool pretty, std::ostream& out, std::ostream& err) {
    const std::string path = kind.path();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "speedway-save: there is no " << kind.name << " file at " << path << "\n";
        return 1;
    }
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) {
        err << "speedway-save: cannot read " << path << "\n";
        return 1;
    }
    std::string why;
    const std::optional<std::string> json = DES::DecryptFromBase64(*text, kind.key(), &why);
    if (!json) {
        err << "speedway-save: " << path << " does not decipher with the " << kind.name
            << " key: " << why << "\n";
        return 1;
    }
    // The text is printed even when it is not a JSON object, so its contents can still be seen,
    // but the exit code is then 1. Without --pretty it comes out exactly as deciphered, not
    // formatted anew.
    const std::optional<nlohmann::ordered_json> parsed = JsonFields::ParseObject(*json, &why);
    out << (parsed && pretty ? parsed->dump(2) : *json) << "\n";
    if (!parsed) {
        err << "speedway-save: " << path << " deciphers, but " << why
            << "; the game would use defaults\n";
        return 1;
    }
    return 0;
}

// Reads the input to its end and checks it in full before the file is touched, so refused input
// leaves the old save as it was.
int Write(const SaveFileKind& kind, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    const std::optional<nlohmann::ordered_json> given = JsonFields::ParseObject(input, &why);
    // The record is tried only if the input is a JSON object at all; otherwise `why` still holds
    // the parser's reason for the message below.
    const std::optional<std::string> canonical =
        given ? kind.canonical(input, &why) : std::optional<std::string>();
    if (!canonical) {
        err << "speedway-save: the input is not usable " << kind.name << " JSON: " << why
            << "; nothing written\n";
        return 1;
    }
    // The game ignores keys it does not know: say so rather than drop them silently.
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(*canonical);
    // Compares the top level only: an unknown key inside a nested object or list is dropped
    // without a message. These are warnings, and the file is still written.
    for (const auto& [key, value] : given->items())
        if (!written.contains(key)) err << "speedway-save: unknown key '" << key << "' ignored\n";

    const std::string path = kind.path();
    // What gets enciphered is the canonical text, not the input, so the file holds what the game
    // itself would write for this record.
    const std::optional<std::string> cipher = DES::EncryptToBase64(*canonical, kind.key());
    if (!cipher || !engine::FileUtil::WriteFileAtomic(path, *cipher)) {
        err << "speedway-save: could not write " << path << "\n";
        return 1;
    }
    out << "wrote " << path << "\n";
    return 0;
}

}  // namespace

std::string SaveTool::Usage() {
    return engine::CommandLine::Usage("speedway-save show|write [player|progress|records]",
                                      kOptions) +
           "show prints a file of the player's as JSON; write enciphers JSON from the standard\n"
           "input into it. Without a file name: player.\n";
}

int SaveTool::Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    const engine::CommandLine cl = engine::CommandLine::Parse(kOptions, args);
    // Returns the exit code, so each check below can report and leave in one statement. The usage
    // goes to `err` here, while --help prints it to `out` and counts as success.
    auto usageError = [&](const std::string& message) {
        err << "speedway-save: " << message << "\n\n" << Usage();
        return 2;
    };
    if (!cl.ok()) return usageError(cl.error());
    // Comes before the checks on the words, so --help works without a command.
    if (cl.Has("help")) {
        out << Usage();
        return 0;
    }

    const std::vector<std::string>& words = cl.positionals();
    if (words.empty()) return usageError("say show or write");
    // At most a command and a file name: "show records extra" stops here and names "extra".
    if (words.size() > 2) return usageError("unexpected argument '" + words[2] + "'");
    const std::string& command = words[0];
    if (command != "show" && command != "write")
        return usageError("unknown command '" + command + "'");
    const SaveFileKind* kind = FindKind(words.size() > 1 ? words[1] : "player");
    // The default "player" is in the table, so a failed search means a second word was given and
    // words[1] exists.
    if (!kind) return usageError("unknown file '" + words[1] + "'");
    if (command == "write" && cl.Has("pretty")) return usageError("--pretty is for show");

    // Has to come before Show and Write, which ask for the file's path as they start. An empty
    // value is refused instead of being taken as a folder.
    if (std::optional<std::string> dir = cl.Value("data-dir")) {
        if (dir->empty()) return usageError("--data-dir needs a folder");
        engine::Application::SetPersistentDataPath(*dir);
    }
    return command == "show" ? Show(*kind, cl.Has("pretty"), out, err) : Write(*kind, in, out, err);
}
