/*
 * Builds a scratch content folder with sound and faulty files side by side, then checks that
 * loading one material logs no error while validating the whole folder reports each fault. A check
 * for .pic files is registered first, and one log capture spans both phases, so the zero-error
 * test has to come before validation fills the log. The expected count and the expected lines work
 * as a pair: the count rules out extra reports, the lines pin down path and wording.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

// A format of this test's own: a file reads when it does not say "bad".
bool CheckPicture(const std::string& file, std::string& problem) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The text must equal "bad" in full, so an empty file passes, and problem is left untouched
    // unless the check fails.
    if (text.str() != "bad") return true;
    problem = "expected a picture, found a bad one";
    return false;
}

std::string Lines(const LogCapture& log) {
    std::string all;
    for (const LogEntry& e : log.Entries()) all += e.message + "\n";
    return all;
}

// What validation reads beyond loading: the files path fields name, each file of a registered
// format once, a material's shader sources, and the kind and names of every file.
TEST(ValidationChecks, NamesWhatNamesNothingAndEachBadFileOnce) {
    Content::RegisterFileCheck(".pic", &CheckPicture);
    testsupport::ScratchFolder root("validation-checks");
    root.Write("shaders/Lit.vert", "");
    root.Write("shaders/Lit.frag", "");
    root.Write("shaders/Half.vert", "");
    root.Write("shaders/Fx/Glow.vert", "");
    root.Write("shaders/Fx/Glow.frag", "");
    root.Write("textures/Good.pic", "good");
    root.Write("textures/Bad.pic", "bad");
    root.Write("textures/Unused.pic", "bad");
    root.Write("surfaces/Stone.txt", "");
    // Entries count from 0: _A and _B both name Bad.pic, which must give one report, and _Lost is
    // index 5 in the expected line. The folder name and the empty name add no error.
    root.Write("materials/Lit.json", R"({"kind": "material", "fields": {"m_Shader": "Lit", "m_Textures": [
        {"m_Name": "_MainTex", "m_Texture": "textures/Good.pic"},
        {"m_Name": "_A", "m_Texture": "textures/Bad.pic"}, {"m_Name": "_B", "m_Texture": "textures/Bad.pic"},
        {"m_Name": "_Folder", "m_Texture": "Surfaces"}, {"m_Name": "_None", "m_Texture": ""},
        {"m_Name": "_Lost", "m_Texture": "textures/Lost.pic"}]}})");
    root.Write("materials/Glow.json", R"({"kind": "material", "fields": {"m_Shader": "Fx/Glow"}})");
    root.Write("materials/Half.json", R"({"kind": "material", "fields": {"m_Shader": "Half"}})");
    // Both Lit sources exist, yet a name that climbs out with ../ is still refused.
    root.Write("materials/Up.json", R"({"kind": "material", "fields": {"m_Shader": "../shaders/Lit"}})");
    root.Write("Blank.json", R"({"kind": ""})");
    root.Write("Odd.json", R"({"kind": "drawing"})");
    // The raw string keeps the backslash, so it is JSON that decodes \n to a real line break
    // inside the name.
    root.Write("prefabs/Named.json", R"({"kind": "prefab", "root": {"name": "Line\nbreak"}})");

    LogCapture log;
    Content::Initialize(root.Path());
    // Loading alone leaves a missing file to whatever opens it.
    ASSERT_NE(Content::LoadAsset("materials/Lit.json"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Lines(log);

    Content::Initialize(root.Path());
    // Eight is two bad pictures, one lost texture, two shader names, two kinds and one object
    // name; Bad.pic counts once despite its two users.
    EXPECT_EQ(Content::ValidateAll(), 8u) << Lines(log);
    for (const char* line : {
             "textures/Bad.pic: $: expected a picture, found a bad one",
             "textures/Unused.pic: $: expected a picture, found a bad one",
             "materials/Lit.json: $.fields.m_Textures[5].m_Texture: expected the file 'textures/Lost.pic', found none",
             "materials/Half.json: $.fields.m_Shader: expected a shader with sources shaders/<name>.vert and .frag, "
             "found 'Half'",
             "materials/Up.json: $.fields.m_Shader: expected a shader with sources shaders/<name>.vert and .frag, found "
             "'../shaders/Lit'",
             "Blank.json: $.kind: expected a file kind (scene, prefab, asset, material, sceneList), found string \"\"",
             "Odd.json: $.kind: expected a file kind (scene, prefab, asset, material, sceneList), found 'drawing'",
             "prefabs/Named.json: $.root.name: expected a name without control characters",
         }) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line << "\n" << Lines(log);
    }
    Content::Shutdown();
}

}  // namespace
}  // namespace engine
