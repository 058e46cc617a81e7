/*
 * Loads TrueType files through stb_truetype and keeps the resulting faces by path.
 * FontLibrary::Get resolves a path under the content root, reads the bytes and lets FontFace parse
 * them; the library owns the face and callers get a plain pointer. The library is a single static
 * shared by all contexts. Face ids keep counting up when faces are forgotten, so a reloaded font
 * does not take over its predecessor's glyph cache keys.
 */
#include "engine/canvas/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/canvas/GlyphAtlas.h"
#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

void Font::Reflect(Fields<Font>& f) { f.Path("m_Path", &Font::m_Path); }

FontFace::FontFace(int id, std::vector<unsigned char> data)
    : m_Id(id), m_Data(std::move(data)), m_Info(std::make_unique<stbtt_fontinfo>()) {
    if (m_Data.empty()) return;
    const int offset = stbtt_GetFontOffsetForIndex(m_Data.data(), 0);
    // stb_truetype keeps a pointer into these bytes instead of copying them, so m_Data must stay
    // unchanged for as long as m_Info is used.
    if (offset < 0 || !stbtt_InitFont(m_Info.get(), m_Data.data(), offset)) return;
    m_Valid = true;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, &gap);
    // Metrics are stored for a size of one pixel and multiplied by the font size later: an ascent
    // of 1900 in a 2048-unit em becomes about 0.93, or 18.6 pixels at size 20.
    const float s = ScaleFor(1.0f);
    m_Ascent = static_cast<float>(ascent) * s;
    m_Descent = static_cast<float>(descent) * s;
    m_LineGap = static_cast<float>(gap) * s;
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the full type
// to delete it.
FontFace::~FontFace() = default;

float FontFace::ScaleFor(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(m_Info.get(), pixelSize); }

namespace {

struct Library {
    std::unordered_map<std::string, std::unique_ptr<FontFace>> faces;  // nullptr: failed, reported
    std::string root;  // the content root the faces were read under ("" without one)
    int nextId = 1;
};

Library& Faces() {
    static Library library;
    return library;
}

bool ReadFile(const std::string& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

FontFace* FontLibrary::Get(const std::string& path) {
    Library& lib = Faces();
    static const std::string kNoRoot;
    const std::string& root = Content::IsInitialized() ? Content::Root() : kNoRoot;
    // The same path names another file under another root (tests switch roots).
    if (root != lib.root) {
        // Destroys the faces, so pointers returned by earlier calls must not be used after a root
        // change.
        lib.faces.clear();
        lib.root = root;
    }
    if (auto found = lib.faces.find(path); found != lib.faces.end()) return found->second.get();
    // The empty slot is made before any check, so each failing return below leaves a nullptr that
    // the lookup above finds next time, without a second read or error.
    std::unique_ptr<FontFace>& slot = lib.faces[path];
    std::string normal, problem;
    if (!ContentPath::Normalize(path.empty() ? std::string_view(kDefaultFont) : std::string_view(path), normal, problem)) {
        Log::Error("Font {0} refused ({1}); text with it draws nothing.", path, problem);
        return nullptr;
    }
    const std::string file = root.empty() ? normal : root + "/" + normal;
    std::vector<unsigned char> data;
    if (!ReadFile(file, data)) {
        Log::Error("Font file {0} could not be read; text with it draws nothing.", file);
        return nullptr;
    }
    auto face = std::make_unique<FontFace>(lib.nextId++, std::move(data));
    if (!face->IsValid()) {
        Log::Error("Font file {0} is not a TrueType font; text with it draws nothing.", file);
        return nullptr;
    }
    slot = std::move(face);
    return slot.get();
}

void FontLibrary::Clear() {
    GlyphAtlas::Instance().Clear();
    Faces().faces.clear();
}

}  // namespace engine
