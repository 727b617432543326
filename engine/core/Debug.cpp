/*
 * Sends each log line to three places: the live LogCapture objects, the console and an optional
 * file. All three hang off one LogState, and its mutex is held for the whole of a write, so lines
 * from several threads do not interleave. Captures register themselves on construction and leave
 * on destruction, and their queries scan the entries that Write gave them.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    // Guards the fields below. It is not recursive, so code holding it must not log.
    std::mutex mutex;
    // Not owned; each capture removes itself in its destructor.
    std::vector<LogCapture*> captures;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;

    LogState() {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("speedway", sink);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

// Built on first use, so logging also works from static initializers in other source files.
LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Captures are fed before the console switch is tested, so a silenced console loses them
    // nothing.
    for (LogCapture* c : s.captures) c->entries_.push_back(LogEntry{level, std::string(message)});
    auto lvl = level == LogLevel::Info      ? spdlog::level::info
               : level == LogLevel::Warning ? spdlog::level::warn
                                            : spdlog::level::err;
    // The message is passed as an argument, not as the format, so braces in it print literally.
    if (s.console) s.logger->log(lvl, "{}", message);
    if (s.file) {
        s.file->log(spdlog::details::log_msg("speedway", lvl, message));
        // Flushed per line so the file is current even if the program then crashes.
        s.file->flush();
    }
}

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }

void Debug::SetConsoleEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

void Debug::SetFileSink(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    if (!path.empty()) {
        try {
            // The true truncates an existing file. A path that cannot be opened leaves file
            // logging off, without an error line.
            s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        } catch (const spdlog::spdlog_ex&) {
            s.file.reset();
        }
    }
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == text;
    }));
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
