/*
 * Keeps the current context's asset sources in registration order and answers a lookup by letting
 * each one append to a shared list.
 */
#include "engine/core/Resources.h"

#include <algorithm>

#include "engine/core/CoreStates.h"

namespace engine {

namespace {

using SourceEntry = detail::ResourceSource;

detail::ResourcesState& S() { return Context::CurrentCore().resources; }

}  // namespace

int Resources::AddSource(Source source) {
    // Removing or clearing sources leaves the counter alone, so a stale id cannot hit a newer
    // source.
    const int id = S().nextId++;
    S().sources.push_back({id, std::move(source)});
    return id;
}

void Resources::RemoveSource(int id) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const SourceEntry& e) { return e.id == id; }), v.end());
}

void Resources::ClearSources() { S().sources.clear(); }

void Resources::Collect(std::string_view path, std::vector<Asset*>& out) {
    for (const SourceEntry& e : S().sources) {
        // A source must not add or remove sources from here, as that could invalidate this loop.
        e.source(path, out);
    }
    // A destroyed asset is no longer in the store.
    out.erase(std::remove_if(out.begin(), out.end(), [](Asset* a) { return !a || !a->IsAlive(); }), out.end());
}

}  // namespace engine
