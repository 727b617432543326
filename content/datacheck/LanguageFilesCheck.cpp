/*
 * Reads the language files twice over, through the INI reader for the values and line by line for
 * what that reader would hide, then compares them with each other and with the identifiers the
 * game looks up. LoadLanguageFiles does both readings and also serves other checks, which pass
 * false to keep it quiet. CheckLanguageFiles joins the section names of the files with the
 * looked-up identifiers, and tests each file against that union. Texts that take arguments go
 * through ReadFormatIndices first and are formatted for real at the end.
 */
#include "content/datacheck/LanguageFilesCheck.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/platform/Application.h"
#include "game/core/GameLanguage.h"
#include "game/core/IniText.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"

namespace DataCheck {

namespace {

// The carriage return is in the set because lines are split at the line feed alone, so a file with
// Windows line ends leaves one at the end of its lines. A blank string gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence, or npos.
size_t FirstInvalidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // The lead byte tells how many bytes follow. C0 and C1 could start only overlong forms and
        // bytes from F5 up would pass the last Unicode code point, so they are refused along with
        // stray continuation bytes.
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return i;
        // Continuation bytes have the form 10xxxxxx. A sequence cut off by the end of the text
        // fails too, with the offset of its lead byte: "a" followed by a lone C5 gives 1.
        for (size_t k = 1; k <= extra; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

struct RawStructure {
    std::vector<std::string> sections;
};

// What inih would do silently: duplicate sections and keys (values are joined), inline
// comments cutting a text, over-long lines, broken UTF-8.
RawStructure ReadStructure(const Context& context, const std::string& file, std::string_view text) {
    RawStructure raw;
    // The byte order mark has to go first, or the first line would start with it and a section
    // header there would not be recognised by its "[".
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        // Counts the line feeds before the bad byte and adds one for the 1-based line. Just the
        // first bad byte of a file is reported.
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 1;
        context.Report(file, "line " + std::to_string(line), "not valid UTF-8");
    }
    std::set<std::string> seenSections;
    std::set<std::string> keysInSection;
    std::string section;
    int lineNumber = 0;
    size_t start = 0;
    // The comparison includes the end, so a last line without a line feed is still read. There end
    // becomes the size and start one more, which ends the loop. A text that ends in a line feed
    // yields one extra blank line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        // Measured in bytes on the untrimmed line, so an accented letter of two bytes counts
        // twice.
        if (line.size() + 3 > IniText::MaxLineBytes)
            context.Report(file, where, "longer than the INI reader reads");
        const std::string_view t = Trim(line);
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            if (close == std::string_view::npos) {
                context.Report(file, where, "section name without \"]\"");
                continue;
            }
            section = std::string(Trim(t.substr(1, close - 1)));
            // Keys are unique within a section, and "text" returns in the next one. Clearing
            // before the duplicate test also means a repeated section is reported as such and not
            // again for its keys.
            keysInSection.clear();
            if (!seenSections.insert(section).second)
                context.Report(file, "[" + section + "]", "section appears twice");
            else
                raw.sections.push_back(section);
            continue;
        }
        // The earliest of the two separators splits the line: "text = Time: {0}" has the key
        // "text" and keeps the colon in its value.
        const auto eq = t.find_first_of("=:");
        if (eq == std::string_view::npos) {
            context.Report(file, where, "neither a section nor \"key = value\"");
            continue;
        }
        const std::string key(Trim(t.substr(0, eq)));
        const std::string_view value = t.substr(eq + 1);
        const std::string at = section.empty() ? where : "[" + section + "]";
        if (section.empty()) context.Report(file, where, "key outside any section");
        if (!keysInSection.insert(key).second)
            context.Report(file, at, "key \"" + key + "\" appears twice");
        if (key != LanguageController::LANGUAGE_KEY)
            context.Report(file, at, "unknown key \"" + key + "\" (a text is under \"text\")");
        // The value is searched untrimmed, because in "text = ;note" the space after the equals
        // sign is what makes the semicolon start a comment.
        if (value.find(" ;") != std::string_view::npos || value.find("\t;") != std::string_view::npos)
            context.Report(file, at, "\" ;\" starts a comment and cuts the text");
    }
    return raw;
}

// Tries the text with the integers 0, 1 and so on as arguments and takes fmt's exception as the
// answer. A format specification that does not suit an integer therefore fails.
bool FormatsWith(std::string_view text, int arguments) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (int i = 0; i < arguments; ++i) store.push_back(i);
    try {
        (void)fmt::vformat(fmt::string_view(text.data(), text.size()), store);
        return true;
    } catch (const fmt::format_error&) {
        return false;
    }
}

}  // namespace

// A missing section, a missing key and an empty text all give false, as does a file without a
// reader.
bool LanguageFile::HasText(std::string_view section) const {
    return reader && !reader->Get(std::string(section), std::string(LanguageController::LANGUAGE_KEY), "").empty();
}

// Scans once from left to right, skipping doubled braces. "{{x}} {1} {0:00} {1}" gives the indices
// 0 and 1: the first pair is literal, ":00" is cut off, and the set drops the repeat. The first
// malformed brace ends the scan with an error and no indices.
FormatIndices ReadFormatIndices(std::string_view text) {
    FormatIndices result;
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            result.error = "\"}\" without \"{\" (write \"}}\" for a brace)";
            return result;
        }
        if (c != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            result.error = "\"{\" without \"}\" (write \"{{\" for a brace)";
            return result;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const std::string_view number = inside.substr(0, inside.find_first_of(":,"));
        if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
            result.error = "\"{" + std::string(inside) + "}\" is not a numbered value like {0}";
            return result;
        }
        found.insert(std::stoi(std::string(number)));
        // Continues after the closing brace, which would otherwise be taken for a stray one on the
        // next round.
        i = close;
    }
    // The set hands the indices over in ascending order, which the binary search in
    // CheckLanguageFiles relies on.
    result.indices.assign(found.begin(), found.end());
    return result;
}

std::vector<LanguageFile> LoadLanguageFiles(const Context& context, bool reportMissing) {
    std::vector<LanguageFile> files;
    for (engine::SystemLanguage language : GameLanguage::availableLanguages) {
        LanguageFile lf;
        lf.file = LanguageController::LanguageFilePath(engine::SystemLanguageName(language)) + ".ini";
        const std::optional<std::string> text = context.ReadFile(lf.file, reportMissing);
        if (!text) continue;
        lf.reader = IniText::Open(*text);
        if (reportMissing && lf.reader->ParseError() != 0)
            context.Report(lf.file, "line " + std::to_string(lf.reader->ParseError()),
                           "the INI reader cannot read this line");
        // Structure problems are reported by the language check only.
        Context quiet(context.root());
        // The section names are needed in both modes, so the quiet mode runs the same scan against
        // a local context whose problems are dropped with it.
        lf.sections = ReadStructure(reportMissing ? context : quiet, lf.file, *text).sections;
        files.push_back(std::move(lf));
    }
    return files;
}

std::string CheckLanguageFiles(const Context& context) {
    const std::vector<LanguageFile> files = LoadLanguageFiles(context, true);
    const std::string key(LanguageController::LANGUAGE_KEY);

    std::map<std::string, int> lookedUp;  // identifier -> arguments
    for (const TextIdentifier& t : TextIdentifiers::All) lookedUp.emplace(std::string(t.id), t.arguments);
    std::set<std::string> anywhere;
    // With the union, a text is missed in whichever file lacks it, and a looked-up text is missed
    // even when no file has it.
    for (const LanguageFile& f : files) anywhere.insert(f.sections.begin(), f.sections.end());
    for (const auto& [id, arguments] : lookedUp) anywhere.insert(id);

    size_t texts = 0;
    for (const LanguageFile& f : files) {
        const std::set<std::string> own(f.sections.begin(), f.sections.end());
        // The summary shows the size of the largest file, without counting repeated sections.
        texts = std::max(texts, own.size());
        for (const std::string& id : anywhere) {
            const std::string at = "[" + id + "]";
            if (!own.count(id)) {
                context.Report(f.file, at,
                               lookedUp.count(id) ? "missing; the game looks this text up"
                                                  : "missing; another language file has it");
                continue;
            }
            const std::string value = f.reader->Get(id, key, "");
            // A single space counts as empty here, although HasText would accept it.
            if (value.empty() || value == " ") {
                context.Report(f.file, at, "the text is empty");
                continue;
            }
            const FormatIndices format = ReadFormatIndices(value);
            const auto argumentsIt = lookedUp.find(id);
            // Texts that are not looked up, or are looked up without arguments, stop here, so a
            // brace in them is not reported.
            if (argumentsIt == lookedUp.end() || argumentsIt->second == 0) continue;
            const int arguments = argumentsIt->second;
            if (!format.error.empty()) {
                context.Report(f.file, at, format.error);
                continue;
            }
            // With two arguments, "{0} of {2}" gets two reports: index 2 is past the last value,
            // and value 1 is not shown. The trial formatting is then skipped, since it would fail
            // on the same index.
            bool indicesFit = true;
            for (int used : format.indices)
                if (used >= arguments) {
                    indicesFit = false;
                    context.Report(f.file, at, fmt::format("uses {{{}}} but the game passes {} value(s)",
                                                           used, arguments));
                }
            for (int i = 0; i < arguments; ++i)
                if (!std::binary_search(format.indices.begin(), format.indices.end(), i)) {
                    indicesFit = false;
                    context.Report(f.file, at, fmt::format("does not show value {{{}}}", i));
                }
            // What is left to catch is a bad format specification. Newlines and spaces are
            // resolved first, so the trial runs on the resolved text and not on the raw value.
            if (indicesFit &&
                !FormatsWith(LanguageController::ResolveSpaces(LanguageController::ResolveNewLines(value)),
                             arguments))
                context.Report(f.file, at, "is not a valid format text");
        }
    }
    return fmt::format("{} files, {} texts, {} looked up by the game", files.size(), texts,
                       TextIdentifiers::All.size());
}

}  // namespace DataCheck
