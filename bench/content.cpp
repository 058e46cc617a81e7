// Cost of reading and of cloning a 200-object template, against building the same hierarchy by
// hand in code (the floor: creating the objects and components and setting their fields). Every
// object carries a component with plain fields, a list, two references into the hierarchy and a
// wired event, so cloning has to copy and remap as real content does. Target: a clone under 1 ms.
//
// And start-up: opening a store and finding one asset by its path, as an asset singleton does,
// in a root that holds 10 MB of asset files nothing refers to, against a root without them.
// Target: a ratio near 1 (those files are never read). For scale, the same root listed whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// The component put on each of the 200 objects, both in the hand-built tree and in the prefab.
class Part : public engine::Behaviour {
public:
    // The names given here are the keys that PartJson writes, so a renamed field must change in
    // both places. "Hit" is registered as a method so that a wired event can refer to it by name.
    // m_Hits is not listed and has no key in the prefab.
    static void Reflect(engine::Fields<Part>& f) {
        f.Field("m_Mass", &Part::m_Mass);
        f.Field("m_Health", &Part::m_Health);
        f.Field("m_Label", &Part::m_Label);
        f.Field("m_Offset", &Part::m_Offset);
        f.Field("m_Weights", &Part::m_Weights);
        f.Field("m_Root", &Part::m_Root);
        f.Field("m_Next", &Part::m_Next);
        f.Field("m_OnHit", &Part::m_OnHit);
        f.Method("Hit", &Part::Hit);
    }
    void Hit() { ++m_Hits; }

    float m_Mass = 1.0f;
    int m_Health = 100;
    std::string m_Label = "part";
    engine::Vec3 m_Offset;
    std::vector<float> m_Weights;
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<Part> m_Next;
    engine::DesignerEvent<> m_OnHit;
    int m_Hits = 0;
};

// A data asset with a list, the kind of file the start-up cases fill a folder with.
class Catalogue : public engine::Asset {
public:
    using engine::Asset::Asset;
    static void Reflect(engine::Fields<Catalogue>& f) { f.Field("m_Entries", &Catalogue::m_Entries); }
    std::vector<std::string> m_Entries;
};

constexpr std::string_view kCataloguePath = "items/Catalogue.json";

std::string CatalogueJson(int entries) {
    std::string list;
    for (int i = 0; i < entries; ++i) list += (i ? ", \"entry " : "\"entry ") + std::to_string(i) + "\"";
    return "{\"kind\": \"asset\", \"type\": \"Catalogue\", \"fields\": {\"m_Entries\": [" + list + "]}}";
}

// A root with the catalogue alone, and one with 16 more catalogues of about 640 KB each beside it.
struct StartupRoots {
    std::filesystem::path bare;
    std::filesystem::path crowded;

    StartupRoots() {
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "bench-content-startup";
        bare = base / "bare";
        crowded = base / "crowded";
        for (const auto& root : {bare, crowded}) {
            std::filesystem::create_directories(root / "items");
            std::ofstream(root / kCataloguePath) << CatalogueJson(10);
        }
        std::filesystem::create_directories(crowded / "scripts");
        const std::string big = CatalogueJson(50000);
        for (int i = 0; i < 16; ++i) std::ofstream(crowded / "scripts" / ("Unused" + std::to_string(i) + ".json")) << big;
    }
    ~StartupRoots() {
        std::error_code ignored;
        std::filesystem::remove_all(bare.parent_path(), ignored);
    }
};

// A root, ten groups under it and 189 objects under the groups: 200 objects.
constexpr int kGroups = 10;
// Nine groups of 19 and one of 18 make 9 * 19 + 18 = 189 children.
int ChildrenIn(int group) { return group < 9 ? 19 : 18; }

// Writes the component for object number i, whose values vary with i: for 9 the mass is 1 + 9 % 7
// = 3 with ".5" appended, so 3.5, and the health is 59. `next` is an object path such as "G0/C1"
// and serves both as m_Next and as the target of the event.
std::string PartJson(int i, const std::string& next) {
    return "{\"type\": \"Part\", \"fields\": {\"m_Mass\": " + std::to_string(1 + i % 7) + ".5, \"m_Health\": " +
           std::to_string(50 + i) + ", \"m_Label\": \"part " + std::to_string(i) +
           "\", \"m_Offset\": [1, 2, 3], \"m_Weights\": [0.5, 1.5, 2.5], \"m_Root\": {\"object\": \"\"}, " +
           "\"m_Next\": {\"object\": \"" + next + "\"}, \"m_OnHit\": [{\"target\": {\"object\": \"" + next +
           "\"}, \"method\": \"Hit\"}]}}";
}

// `count` is both the number for the next part and the running total. It starts at 1 because the
// root is number 0. A group's children are written before the group itself, so G0's children take
// 1 to 19 and G0 takes 20. At the end it stands at 1 + 189 + 10 = 200.
std::string PrefabJson(int& count) {
    count = 1;
    std::string groups;
    for (int g = 0; g < kGroups; ++g) {
        const std::string group = "G" + std::to_string(g);
        std::string children;
        const int n = ChildrenIn(g);
        for (int c = 0; c < n; ++c) {
            // The children of a group form a ring: with 19 of them, C18 points back to C0.
            const std::string next = group + "/C" + std::to_string((c + 1) % n);
            children += (c ? ", " : "") + std::string("{\"name\": \"C") + std::to_string(c) +
                        "\", \"position\": [0, 1, 0], \"components\": [" + PartJson(count, next) + "]}";
            ++count;
        }
        // The group's own part points to its first child, which exists because no group is empty.
        groups += (g ? ", " : "") + std::string("{\"name\": \"") + group + "\", \"components\": [" +
                  PartJson(count, group + "/C0") + "], \"children\": [" + children + "]}";
        ++count;
    }
    return "{\"kind\": \"prefab\", \"root\": {\"name\": \"Rack\", \"components\": [" + PartJson(0, "G0") +
           "], \"children\": [" + groups + "]}}";
}

struct Setup {
    std::filesystem::path root;
    int objects = 0;
    std::unique_ptr<engine::Context> context;

    Setup() {
        engine::Log::SetQuiet(true);
        engine::RegisterType<Part>("Part");
        engine::RegisterType<Catalogue>("Catalogue");
        root = std::filesystem::temp_directory_path() / "bench-content";
        std::filesystem::create_directories(root / "prefabs");
        std::ofstream(root / "prefabs" / "Rack.json") << PrefabJson(objects);
        context = std::make_unique<engine::Context>();
        engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");
        engine::Content::Initialize(root.string());
    }
};

// The static is built on the first call only, so the setup runs once even though the library may
// call a benchmark function several times to settle its iteration count.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

StartupRoots& TheStartupRoots() {
    static StartupRoots roots;
    return roots;
}

void OpenAndFind(benchmark::State& state, const std::filesystem::path& root) {
    TheSetup();
    for (auto _ : state) {
        engine::Content::Initialize(root.string());
        benchmark::DoNotOptimize(engine::Resources::Load<Catalogue>(kCataloguePath));
    }
    engine::Content::Initialize(TheSetup().root.string());
}

void StartupBare(benchmark::State& state) { OpenAndFind(state, TheStartupRoots().bare); }
void StartupWithUnusedFiles(benchmark::State& state) { OpenAndFind(state, TheStartupRoots().crowded); }

// What the start-up would cost if it listed the whole root to find the catalogue.
void StartupListingTheRoot(benchmark::State& state) {
    TheSetup();
    const std::filesystem::path& root = TheStartupRoots().crowded;
    for (auto _ : state) {
        engine::Content::Initialize(root.string());
        benchmark::DoNotOptimize(engine::Resources::LoadAll<Catalogue>(""));
    }
    engine::Content::Initialize(TheSetup().root.string());
}

// Called with the timer paused, so tearing down is not part of the measured time. Without it each
// iteration would leave another 200 objects behind.
void DestroyAndFree(engine::GameObject* go) {
    engine::Object::DestroyImmediate(go);
    engine::Runtime::Frame(1.0 / 60.0);  // frees the destroyed objects' memory
}

// The floor: the same 200 objects, components, fields and references made by code.
void HandBuild200(benchmark::State& state) {
    // Called for its effects alone: the runtime and the scene must be ready before objects are
    // created.
    TheSetup();
    for (auto _ : state) {
        engine::GameObject* root = engine::GameObject::Create("Rack");
        // Every part is collected first and filled in afterwards, because m_Next and the event may
        // refer to a part that comes later in the list.
        std::vector<Part*> parts;
        parts.reserve(200);
        parts.push_back(root->AddComponent<Part>());
        for (int g = 0; g < kGroups; ++g) {
            engine::GameObject* group = engine::GameObject::Create("G" + std::to_string(g));
            group->GetTransform()->SetParent(root->GetTransform(), false);
            Part* first = group->AddComponent<Part>();
            parts.push_back(first);
            for (int c = 0; c < ChildrenIn(g); ++c) {
                engine::GameObject* child = engine::GameObject::Create("C" + std::to_string(c));
                child->GetTransform()->SetParent(group->GetTransform(), false);
                child->GetTransform()->SetLocalPosition({0, 1, 0});
                parts.push_back(child->AddComponent<Part>());
            }
        }
        // The value formulas match PartJson, but a group is numbered before its children here. The
        // references form one ring through all 200 parts, with the last pointing back to the root,
        // where the prefab has a ring within each group.
        for (size_t i = 0; i < parts.size(); ++i) {
            Part* p = parts[i];
            p->m_Mass = 1.5f + static_cast<float>(i % 7);
            p->m_Health = 50 + static_cast<int>(i);
            p->m_Label = "part " + std::to_string(i);
            p->m_Offset = {1, 2, 3};
            p->m_Weights = {0.5f, 1.5f, 2.5f};
            p->m_Root = root;
            p->m_Next = parts[(i + 1) % parts.size()];
            p->m_OnHit.AddPersistentCall(parts[(i + 1) % parts.size()], "Hit");
        }
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        DestroyAndFree(root);
        state.ResumeTiming();
    }
    state.counters["objects"] = 200;
}

void LoadPrefab200(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        // Resetting the content system is kept out of the timing, so the measured part is
        // LoadPrefab with no template cached.
        state.PauseTiming();
        engine::Content::Initialize(setup.root.string());  // forget the cached template
        state.ResumeTiming();
        engine::GameObject* prefab = engine::Content::LoadPrefab("prefabs/Rack.json");
        benchmark::DoNotOptimize(prefab);
    }
    state.counters["objects"] = setup.objects;
}

void ClonePrefab200(benchmark::State& state) {
    Setup& setup = TheSetup();
    engine::Content::Initialize(setup.root.string());
    // Loaded once outside the loop, so reading the file is not counted and each iteration clones
    // the same template.
    engine::GameObject* prefab = engine::Content::LoadPrefab("prefabs/Rack.json");
    for (auto _ : state) {
        engine::GameObject* clone = engine::Instantiate(prefab);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        DestroyAndFree(clone);
        state.ResumeTiming();
    }
    state.counters["objects"] = setup.objects;
}

// Prints each benchmark's time as a ratio of the hand-built floor after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) m_Ms[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e6 * NanosPer(r.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double base = Ms("HandBuild200");
        const double bare = Ms("StartupBare");
        for (const auto& [name, ms] : m_Ms) {
            if (name.rfind("Startup", 0) == 0) {
                std::printf("%-22s %8.3f ms   %7.2fx the bare root\n", name.c_str(), ms, bare > 0 ? ms / bare : 0.0);
            } else {
                std::printf("%-22s %8.3f ms   %7.2fx hand-built\n", name.c_str(), ms, base > 0 ? ms / base : 0.0);
            }
        }
    }

private:
    double Ms(const std::string& name) const {
        const auto it = m_Ms.find(name);
        return it == m_Ms.end() ? 0.0 : it->second;
    }
    static double NanosPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
    std::map<std::string, double> m_Ms;
};

}  // namespace

BENCHMARK(HandBuild200)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPrefab200)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClonePrefab200)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartupBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartupWithUnusedFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartupListingTheRoot)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    TheSetup().context.reset();
    return 0;
}
