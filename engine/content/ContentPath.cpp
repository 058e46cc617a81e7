/*
 * Turns a caller's asset path into one canonical spelling relative to the content root, or rejects
 * it with a readable reason. Whole-path checks run first, then a split on '/' rebuilds the result
 * segment by segment. The helpers keep no state.
 */
#include "engine/content/ContentPath.h"

#include <cctype>

#include "engine/core/Format.h"

namespace engine {

// `out` is cleared first, so `path` must not view it. After a failure `out` may hold leading
// segments; `problem` is written only on failure.
bool ContentPath::Normalize(std::string_view path, std::string& out, std::string& problem) {
    out.clear();
    if (path.empty()) {
        problem = "the path is empty";
        return false;
    }
    if (path.front() == '/' || path.front() == '\\' || path.front() == '~' ||
        (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')) {
        problem = Format("'{0}' is absolute; asset paths are relative to the content root", path);
        return false;
    }
    if (HasControlCharacter(path)) {
        // Quoted without the rest: a NUL would cut the line short.
        problem = "the path holds a control character (a NUL, a line break, ...)";
        return false;
    }
    if (path.find('\\') != std::string_view::npos) {
        problem = Format("'{0}' uses '\\'; asset paths use '/'", path);
        return false;
    }
    // "a//./b/" becomes "a/b": empty and "." segments are dropped.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // Refused even when the path would stay inside, as in "a/../b".
        if (segment == "..") {
            problem = Format("'{0}' leaves the content root", path);
            return false;
        }
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        // Passing size() ends the loop after the last segment.
        start = end + 1;
    }
    if (out.empty()) {
        problem = Format("'{0}' names no file", path);
        return false;
    }
    return true;
}

std::string ContentPath::Extension(std::string_view path) {
    const size_t dot = path.rfind('.');
    // A dot before a later '/' belongs to a directory: "v1.2/readme" yields empty, "a.tar.GZ"
    // yields ".gz".
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return {};
    return Lower(path.substr(dot));
}

bool ContentPath::HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

std::string ContentPath::Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char cast matters: tolower is undefined for negative values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace engine
