/*
 * Turns UTF-8 text into a flat list of characters whose colour and size are already settled. Parse
 * walks the bytes once: at a '<' it lets ReadTag try a tag, which changes the list of open tags
 * and yields no character; everything else goes through DecodeUtf8 and takes its style from that
 * list. A refused tag needs no special handling, since its '<' is then decoded like any other
 * character.
 */
#include "engine/canvas/RichText.h"

#include <charconv>

namespace engine {

namespace {

// Touches ASCII letters only, whatever the locale, so the bytes of longer UTF-8 sequences pass
// through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Strips one pair of matching quotes. The size check keeps a lone quote character, which would
// otherwise match itself as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

struct NamedEntry {
    std::string_view name;
    Color color;
};

constexpr NamedEntry kNames[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},           {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"fuchsia", {1, 0, 1, 1}},        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"navy", {0, 0, 0.5f, 1}},       {"maroon", {0.5f, 0, 0, 1}},      {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
};

struct OpenTag {
    bool isColor;
    Color color;
    float size;
};

// Tries a tag at text[start] == '<'. On success sets `end` past '>' and applies it.
bool ReadTag(std::string_view text, size_t start, size_t& end, std::vector<OpenTag>& open) {
    // The first '>' ends the tag. `end` is written even if the tag is refused further down, so it
    // counts only when the result is true.
    const size_t close = text.find('>', start + 1);
    if (close == std::string_view::npos) return false;
    const std::string_view body = text.substr(start + 1, close - start - 1);
    end = close + 1;
    if (EqualsNoCase(body, "/color") || EqualsNoCase(body, "/size")) {
        const bool isColor = body.size() == 6;
        // Searching from the newest tag back closes the latest one of the same kind, so tags may
        // overlap: after <color=red><size=20></color> the size stays open.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].isColor == isColor) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    if (StartsWithNoCase(body, "color=")) {
        const std::string_view value = Unquote(body.substr(6));
        Color c;
        if (!value.empty() && value.front() == '#') {
            const std::string_view hex = value.substr(1);
            // The length is checked here so that only six or eight digits count, whatever other
            // forms FromHex may take.
            if ((hex.size() != 6 && hex.size() != 8) || !Color::FromHex(hex, c)) return false;
        } else if (!RichText::NamedColor(value, c)) {
            return false;
        }
        open.push_back({true, c, 0.0f});
        return true;
    }
    if (StartsWithNoCase(body, "size=")) {
        const std::string_view value = Unquote(body.substr(5));
        float size = 0.0f;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a number: "20px" stops at 'p' and stays text. Writing the test
        // as !(size > 0) also turns NaN away.
        if (ec != std::errc() || ptr != value.data() + value.size() || !(size > 0.0f)) return false;
        open.push_back({false, Color(), size});
        return true;
    }
    return false;
}

}  // namespace

bool RichText::NamedColor(std::string_view name, Color& out) {
    for (const NamedEntry& e : kNames) {
        if (EqualsNoCase(e.name, name)) {
            out = e.color;
            return true;
        }
    }
    return false;
}

// Needs index < text.size(). The lead byte gives the length and first bits, and each further byte
// adds six: E2 82 AC starts at 2, becomes 130, then 8364 (U+20AC).
char32_t RichText::DecodeUtf8(std::string_view text, size_t& index) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(index);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        ++index;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return 0xFFFD;
    }
    if (index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(index + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++index;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses values spelled with too many bytes, surrogates and values past the Unicode range. C0
    // 80 decodes to 0, below the minimum of 0x80; only C0 is skipped, and 80 then gives a second
    // U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++index;
        return 0xFFFD;
    }
    index += static_cast<size_t>(length);
    return cp;
}

void RichText::Parse(std::string_view text, bool markup, std::vector<StyledChar>& out) {
    out.clear();
    // Kept per thread so its capacity is reused; it must be cleared because a text may end with
    // tags still open.
    thread_local std::vector<OpenTag> open;
    open.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            size_t end = 0;
            if (ReadTag(text, i, end, open)) {
                i = end;
                continue;
            }
        }
        StyledChar& c = out.emplace_back();
        c.codepoint = DecodeUtf8(text, i);
        // Applied oldest first, so the innermost tag of each kind wins.
        for (const OpenTag& tag : open) {
            if (tag.isColor) c.color = tag.color, c.hasColor = true;
            else c.size = tag.size, c.hasSize = true;
        }
    }
}

}  // namespace engine
