/*
 * Keeps, per thread, the file and key path being read, so that a problem found deep in a record is
 * reported with its place. Source and Key objects extend that path while they live and undo it
 * when destroyed, so they must nest strictly on one thread. Report sends the problem to the
 * innermost ReportCapture, or logs a warning when there is none. WithinDepth is separate and
 * measures bracket nesting in raw text without parsing it.
 */
#include "engine/core/DataRead.h"

#include <vector>

#include "engine/core/Debug.h"

namespace engine::DataRead {

namespace {

// The file and key path of the value being read on this thread.
struct Path {
    std::string file;
    std::vector<std::string> keys;
};

Path& CurrentPath() {
    thread_local Path path;
    return path;
}

ReportCapture*& CurrentCapture() {
    thread_local ReportCapture* capture = nullptr;
    return capture;
}

// Index keys attach without a dot: "skins", "[2]", "price" gives skins[2].price.
std::string KeyText(const Path& path) {
    std::string key;
    for (const std::string& k : path.keys) {
        if (!key.empty() && k.front() != '[') key += '.';
        key += k;
    }
    return key;
}

}  // namespace

bool WithinDepth(std::string_view text, int maxDepth, bool comments) {
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets inside strings do not count; a backslash skips the next character, so an
            // escaped quote does not end the string.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        } else if (comments && c == '/' && i + 1 < n) {
            if (text[i + 1] == '/') {
                while (i < n && text[i] != '\n') ++i;
            } else if (text[i + 1] == '*') {
                const size_t end = text.find("*/", i + 2);
                // An unclosed comment swallows the rest of the text, so no deeper nesting can
                // follow.
                if (end == std::string_view::npos) return true;
                i = end + 1;
            }
        }
    }
    return true;
}

Source::Source(std::string_view file)
    : previousFile_(std::move(CurrentPath().file)), previousDepth_(CurrentPath().keys.size()) {
    CurrentPath().file = std::string(file);
}

Source::~Source() {
    Path& path = CurrentPath();
    path.file = std::move(previousFile_);
    // Drops keys pushed since construction; the outer ones stay.
    path.keys.resize(previousDepth_);
}

Key::Key(std::string_view name) { CurrentPath().keys.emplace_back(name); }

Key::Key(size_t index) { CurrentPath().keys.push_back(fmt::format("[{}]", index)); }

Key::~Key() {
    Path& path = CurrentPath();
    if (!path.keys.empty()) path.keys.pop_back();
}

std::string Where() {
    const Path& path = CurrentPath();
    const std::string key = KeyText(path);
    std::string out = path.file.empty() ? std::string() : "'" + path.file + "'";
    if (!key.empty()) out += (out.empty() ? "key '" : ", key '") + key + "'";
    return out.empty() ? "data" : out;
}

void Report(std::string_view problem) {
    if (ReportCapture* capture = CurrentCapture()) {
        const Path& path = CurrentPath();
        // The path is copied as text because it changes once the Key objects unwind.
        capture->entries_.push_back({path.file, KeyText(path), std::string(problem)});
        return;
    }
    Debug::LogWarning(fmt::format("{}: {}", Where(), problem));
}

ReportCapture::ReportCapture() : previous_(CurrentCapture()) { CurrentCapture() = this; }

ReportCapture::~ReportCapture() { CurrentCapture() = previous_; }

}  // namespace engine::DataRead
