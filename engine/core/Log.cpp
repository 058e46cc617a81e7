/*
 * Counts messages by level, echoes them to stderr and stores them in the innermost LogCapture, if
 * there is one. Captures chain through m_Previous, so they must be destroyed in reverse order of
 * construction.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct LogState {
    LogCapture* capture = nullptr;
    bool quiet = false;
    size_t counts[3] = {0, 0, 0};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, const Object* context, std::string message) {
    LogState& s = State();
    // Counted even when the echo is off. The level is the index, so its values must stay within 0
    // to 2.
    ++s.counts[static_cast<int>(level)];
    LogEntry entry;
    entry.level = level;
    entry.message = std::move(message);
    if (context) {
        // Id and name are copied so that the entry stays readable after the object is gone.
        entry.contextId = context->GetInstanceID();
        entry.contextName = context->GetName();
    }
    bool echo = !s.quiet;
    // A capture can silence the echo but cannot override quiet.
    if (s.capture) echo = echo && s.capture->m_Echo;
    if (echo) {
        if (context) {
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.contextName.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        }
    }
    // Moved last, because the echo above still reads the entry's strings.
    if (s.capture) s.capture->m_Entries.push_back(std::move(entry));
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

size_t Log::GetCount(LogLevel level) { return State().counts[static_cast<int>(level)]; }

LogCapture::LogCapture(bool echo) : m_Previous(State().capture), m_Echo(echo) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = m_Previous; }

size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    size_t n = 0;
    for (const LogEntry& e : m_Entries) {
        // An empty text matches every message of the level.
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& e : m_Entries) {
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
