/*
 * Checks a shader file by compiling its text under one profile after another until one fails,
 * using an external program. Check asks Available for the program, then puts the profile's header
 * before the text and hands both to Compile, which goes through a temporary file and a shell pipe.
 * FirstError searches the captured output and turns the error's line number back into one of the
 * file's own.
 */
#include "tools/ShaderCompiler.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderSource.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "glslangValidator";

struct Profile {
    std::string_view name;
    std::string_view header;
};

constexpr std::array<Profile, 2> kProfiles{{
    {"GLSL ES 3.00", engine::ShaderSource::kEsHeader},
    {"GLSL 3.30 core", engine::ShaderSource::kDesktopHeader},
}};

// Counts newlines, so a header must end in one for the line numbers from FirstError to come out
// right.
size_t LineCount(std::string_view text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// glslang's first "ERROR: 0:<line>: <message>" line, its line moved back by the header's lines.
std::string FirstError(const std::string& log, size_t headerLines) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("ERROR: ", 0) != 0) continue;
        unsigned long number = 0;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "ERROR: %*d:%lu: %n", &number, &consumed) == 1 && consumed > 0 &&
            number > headerLines) {
            std::string message = line.substr(static_cast<size_t>(consumed));
            while (!message.empty() && message.back() == ' ') message.pop_back();
            return engine::Format("line {0}: {1}", number - headerLines, message);
        }
        // An error without a line number, or one inside the header, keeps its text minus the 7
        // characters of "ERROR: ".
        return line.substr(7);
    }
    return "no message";
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool ShaderCompiler::Available() {
    static const bool found = [] {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path ? path : "");
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            const fs::path candidate = fs::path(folder.empty() ? "." : folder) / kProgram;
            if (access(candidate.c_str(), X_OK) == 0) return true;
        }
        return false;
    }();
    return found;
}

bool ShaderCompiler::Compile(const std::string& source, std::string_view stage, std::string& log) {
    static int counter = 0;
    std::error_code ec;
    // The process id keeps parallel runs apart, the counter keeps calls within one run apart. The
    // stage must be the extension, since glslangValidator picks the shader stage from it.
    const fs::path temp = fs::temp_directory_path(ec) /
                          engine::Format("validate-content-{0}-{1}.{2}", getpid(), counter++, stage);
    {
        std::ofstream out(temp, std::ios::binary);
        out << source;
        if (!out) {
            log = engine::Format("ERROR: could not write {0}", temp.string());
            return false;
        }
    }
    // The temporary name holds only the folder, digits and the stage; quoted for the shell.
    std::string quoted = "'";
    // A quote inside the path closes the string, adds an escaped quote and reopens it: a'b becomes
    // 'a'\''b'.
    for (char c : temp.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command = std::string(kProgram) + " " + quoted + " 2>&1";
    log.clear();
    // Stays -1 when popen fails, which then counts as a failed compile with an empty log.
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) log += buffer.data();
        status = pclose(pipe);
    }
    fs::remove(temp, ec);
    return status == 0;
}

bool ShaderCompiler::Check(const std::string& file, std::string& problem) {
    if (!Available()) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning("{0} is not installed (Debian's glslang-tools, scripts/install-deps): shaders are "
                                 "not compiled.", kProgram);
        }
        return true;
    }
    const std::string stage = engine::ContentPath::Extension(file).substr(1);
    const std::string text = ReadText(file);
    for (const Profile& profile : kProfiles) {
        std::string log;
        if (Compile(std::string(profile.header) + text, stage, log)) continue;
        problem = engine::Format("expected a shader that compiles as {0}, found an error at {1}", profile.name,
                                 FirstError(log, LineCount(profile.header)));
        return false;
    }
    return true;
}
