#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the game looks for its content when --content does not name a folder, in order: the
// folder compiled in (the source tree's content/, for a build run where it was built), then
// `<executable's folder>/content` (a game unpacked into one folder), then
// `<executable's folder>/../share/range/content` (the layout `cmake --install` makes).
std::vector<std::filesystem::path> ContentFolderCandidates(const std::string& compiledIn,
                                                           const std::filesystem::path& executable);

// The first candidate that is a folder; empty when none is.
std::string FindContentFolder(const std::string& compiledIn, const std::filesystem::path& executable);

// This program's own file (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path ExecutablePath();
