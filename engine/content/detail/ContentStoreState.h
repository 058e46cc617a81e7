#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"

namespace engine::detail {

// Everything the content store keeps between calls. One per engine::Context, reached through
// StoreState().
struct ContentStoreState {
    std::string root;
    bool initialized = false;
    bool providerInstalled = false;
    int resourceSource = 0;
    std::unique_ptr<Scene> templates;
    GameObject* holder = nullptr;  // inactive parent of every template, so templates stay inert
    std::map<std::string, GameObject*, std::less<>> prefabs;           // nullptr: could not be read
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;  // nullptr: could not be read
    std::set<std::string, std::less<>> loading;                          // being read (cycle guard)
    std::string reading;  // the data-asset file whose fields are being read, "" between reads
    std::map<std::string, std::string, std::less<>> kinds;               // "" when unreadable
    std::map<std::string, std::string, std::less<>> assetTypes;          // the "type" of asset files
    size_t problems = 0;
    bool validating = false;                                             // inside Content::ValidateAll
    std::set<std::string, std::less<>> checkedFiles;                     // by their registered check

    ~ContentStoreState() { templates.reset(); }  // templates before the assets they point at
};

// The store of the current engine::Context (each world reads its own content).
ContentStoreState& StoreState();

// Readers of other file formats by lower-case extension (".wav"): registered once per process
// with the content types, so every context reads them.
std::map<std::string, Content::FileLoader, std::less<>>& FileLoaders();
// Checks of files other systems read (".png"), by lower-case extension, registered the same way.
std::map<std::string, Content::FileCheck, std::less<>>& FileChecks();

}  // namespace engine::detail
