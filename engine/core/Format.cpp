/*
 * Turns values into text and puts those texts into numbered placeholders. Each ToText overload
 * handles one kind of value; FormatArgs then works only on finished strings, in a single pass over
 * the format.
 */
#include "engine/core/Format.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Object.h"

namespace engine {

std::string ToText(std::string_view s) { return std::string(s); }
std::string ToText(const char* s) { return s ? std::string(s) : std::string("null"); }
std::string ToText(const std::string& s) { return s; }
std::string ToText(bool b) { return b ? "True" : "False"; }
std::string ToText(char c) { return std::string(1, c); }
std::string ToText(int64_t v) { return std::to_string(v); }
std::string ToText(uint64_t v) { return std::to_string(v); }

// Tries more digits until the text reads back as the same value: 0.25 fails as one digit and stops
// at two. Seventeen digits are enough for any finite double. NaN never equals itself, so it runs
// through all the precisions and keeps the last text.
std::string ToText(double v) {
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string ToText(float v) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        // Parsed back as a float, because 0.1f widened to double differs from the double 0.1 and
        // would need more digits.
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string ToText(const Object* o) { return o ? o->GetName() : std::string("null"); }

std::string FormatArgs(std::string_view format, const std::string* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as
        // an argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            // Empty braces must be excluded here: they would pass the digit test and read as index
            // 0.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    size_t index = std::strtoul(std::string(digits).c_str(), nullptr, 10);
                    if (index < count) {
                        out += args[index];
                        // Continues after the closing brace; inserted text is not scanned again
                        // for placeholders.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace engine
