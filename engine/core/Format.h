#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

// Text forms used by the log and by "{0} ... {1}" style format strings.
std::string ToText(std::string_view s);
std::string ToText(const char* s);
std::string ToText(const std::string& s);
std::string ToText(bool b);
std::string ToText(char c);
std::string ToText(int64_t v);
std::string ToText(uint64_t v);
std::string ToText(double v);
// Shortest text that reads back as the same float ("0.35", "1", "-2.5").
std::string ToText(float v);
std::string ToText(const Object* o);  // the object's name, or "null"

template <class T>
std::string ToText(const T& v)
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
{
    if constexpr (std::is_signed_v<T>) return ToText(static_cast<int64_t>(v));
    else return ToText(static_cast<uint64_t>(v));
}

template <class T>
std::string ToText(const T& v)
    requires requires { v.ToString(); }
{
    return v.ToString();
}

template <class T>
std::string ToText(const T& v)
    requires std::is_enum_v<T>
{
    return ToText(static_cast<int64_t>(v));
}

// Replaces "{0}", "{1}", ... with the text of the matching argument. "{{" and "}}" stand for
// literal braces. An index without an argument is kept as written.
std::string FormatArgs(std::string_view format, const std::string* args, size_t count);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return std::string(format);
    } else {
        const std::string texts[] = {ToText(args)...};
        return FormatArgs(format, texts, sizeof...(A));
    }
}

}  // namespace engine
