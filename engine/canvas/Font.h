#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"

struct stbtt_fontinfo;

namespace engine {

// A font a Text draws with: a TrueType file under the content root. An empty path (or no font
// asset at all) means the default font, DejaVu Sans, shipped as content (FontLibrary::kDefaultFont).
class Font final : public Asset {
public:
    static void Reflect(Fields<Font>& f);

    const std::string& GetPath() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }

private:
    std::string m_Path;
};

// A loaded TrueType face with its vertical metrics, in pixels per unit of font size (em).
class FontFace {
public:
    FontFace(int id, std::vector<unsigned char> data);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsValid() const { return m_Valid; }
    int Id() const { return m_Id; }
    const stbtt_fontinfo& Info() const { return *m_Info; }
    // Scale from font units to pixels for a font size (em) of `pixelSize`.
    float ScaleFor(float pixelSize) const;
    // Above and below the baseline (descent negative) and the gap, per pixel of font size.
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }
    float LineGap() const { return m_LineGap; }

private:
    int m_Id;
    std::vector<unsigned char> m_Data;
    std::unique_ptr<stbtt_fontinfo> m_Info;
    bool m_Valid = false;
    float m_Ascent = 0.8f;
    float m_Descent = -0.2f;
    float m_LineGap = 0.0f;
};

// Faces by path, each read once while the content root stays the same. A file that cannot be read
// or is no font is reported once (one error line) and gives nullptr from then on, so text with it
// draws nothing.
class FontLibrary {
public:
    // The default font, a path under the content root (its licence lies beside it).
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    // "" is the default font; every path is relative to the content root. A new content root
    // forgets the faces read under the previous one.
    static FontFace* Get(const std::string& path);
    // Forgets every face (and so every glyph of the atlas).
    static void Clear();
};

}  // namespace engine
