#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A data asset: designer data that lives outside any scene. Assets have positive instance ids
// and are owned by whoever loaded them (the resource store), never by a scene.
class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) { MarkAsAsset(); }
};

}  // namespace engine
