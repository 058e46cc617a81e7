#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    int contextId = 0;          // instance id of the context object, 0 when none
    std::string contextName;    // its name at the time of the call
};

// The engine log: information, warning and error lines with an optional context object.
// Messages with arguments use "{0}" placeholders. Lines go to standard error unless a
// LogCapture is active.
class Log {
public:
    template <class... A>
    static void Info(std::string_view format, const A&... args) {
        Write(LogLevel::Info, nullptr, Format(format, args...));
    }
    template <class... A>
    static void Warning(std::string_view format, const A&... args) {
        Write(LogLevel::Warning, nullptr, Format(format, args...));
    }
    template <class... A>
    static void Error(std::string_view format, const A&... args) {
        Write(LogLevel::Error, nullptr, Format(format, args...));
    }
    template <class... A>
    static void Info(const Object* context, std::string_view format, const A&... args) {
        Write(LogLevel::Info, context, Format(format, args...));
    }
    template <class... A>
    static void Warning(const Object* context, std::string_view format, const A&... args) {
        Write(LogLevel::Warning, context, Format(format, args...));
    }
    template <class... A>
    static void Error(const Object* context, std::string_view format, const A&... args) {
        Write(LogLevel::Error, context, Format(format, args...));
    }

    static void Write(LogLevel level, const Object* context, std::string message);
    // Silences standard-error output (benchmarks); captures still record.
    static void SetQuiet(bool quiet);
    // Lines written at this level since the process started, captured ones included.
    static size_t GetCount(LogLevel level);
};

// Records every log line written while it lives (captures nest; the innermost records).
// With echo off (the default) captured lines are not printed.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    // Number of lines at this level whose text contains `text`.
    size_t Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear() { m_Entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> m_Entries;
    LogCapture* m_Previous = nullptr;
    bool m_Echo = false;
};

}  // namespace engine
