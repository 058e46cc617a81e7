/*
 * Turns one mesh of a glTF file into a Mesh, or reports a JSON path and a reason why it cannot.
 * Control runs from parsing through choosing a mesh and checking the node hierarchy to conversion,
 * where each primitive is appended to shared arrays that are finally moved into the Mesh. Helpers
 * do not return errors: they throw a Refusal, which the two public entry points catch and copy
 * into the caller's problem. Accessor ranges and types are checked before elements are read, so
 * the element readers themselves check nothing and depend on that order.
 */
#include "engine/content/GltfLoader.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>

#include <tiny_gltf.h>

#include "engine/content/ContentPath.h"
#include "engine/core/Format.h"
#include "engine/core/Mesh.h"

namespace engine {

namespace {

using Problem = GltfLoader::Problem;

// Thrown inside this file only; Load turns it into its Problem.
struct Refusal {
    Problem problem;
};

// Being noreturn lets a function such as ChooseMesh end in a refusal without a return value after
// it.
[[noreturn]] void Refuse(std::string where, std::string what) { throw Refusal{{std::move(where), std::move(what)}}; }

// Images are not ours to decode here (materials are content files), so texture data is skipped.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success keeps the parse going; false would make tinygltf reject the whole model
    // over an image.
    return true;
}

// Makes a library message fit one line of a problem text. Trailing line ends go first so they
// leave no dangling separator: "a\nb\n" becomes "a; b".
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "; ";
        else if (c != '\r') out += c;
    }
    // 197 characters plus the three dots give exactly the limit of 200.
    if (out.size() > 200) out = out.substr(0, 197) + "...";
    return out;
}

const char* ModeName(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS: return "points";
        case TINYGLTF_MODE_LINE: return "lines";
        case TINYGLTF_MODE_LINE_LOOP: return "a line loop";
        case TINYGLTF_MODE_LINE_STRIP: return "a line strip";
        case TINYGLTF_MODE_TRIANGLE_STRIP: return "a triangle strip";
        case TINYGLTF_MODE_TRIANGLE_FAN: return "a triangle fan";
        default: return "an unknown mode";
    }
}

// One accessor's bytes, checked against its buffer once, read element by element.
class AccessorView {
public:
    // Follows the chain accessor, buffer view, buffer, checking each index before using it.
    // `where` names the place that holds the accessor index and serves only while that index is in
    // doubt; afterwards problems are reported at the accessor's or the view's own path.
    AccessorView(const tinygltf::Model& model, int index, const std::string& where) : m_Where(where) {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
            Refuse(where, Format("expected an accessor index below {0}, found {1}", model.accessors.size(), index));
        }
        const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
        m_Where = Format("$.accessors[{0}]", index);
        if (a.sparse.isSparse) Refuse(m_Where, "expected a plain accessor, found a sparse one (not supported)");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
            Refuse(m_Where, Format("expected a buffer view index below {0}, found {1}", model.bufferViews.size(),
                                   a.bufferView));
        }
        const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
        const std::string viewWhere = Format("$.bufferViews[{0}]", a.bufferView);
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
            Refuse(viewWhere, Format("expected a buffer index below {0}, found {1}", model.buffers.size(), view.buffer));
        }
        const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
        // Compares by subtraction because offset plus length could wrap around. In a buffer of 100
        // bytes with offset 40, the length may be at most 60; the first test keeps the subtraction
        // from going below zero.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
            Refuse(viewWhere, Format("expected bytes {0} to {1} inside its buffer of {2} bytes", view.byteOffset,
                                     view.byteOffset + view.byteLength, data.size()));
        }
        m_ComponentType = a.componentType;
        m_Components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        m_ComponentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        m_Normalized = a.normalized;
        const int stride = a.ByteStride(view);
        // tinygltf answers with a negative number for types it does not know or a stride that does
        // not fit. These must be stopped here, before the casts to size_t below turn them into
        // huge sizes.
        if (m_Components <= 0 || m_ComponentSize <= 0 || stride <= 0) {
            Refuse(m_Where, "expected a known element type and component type with a fitting stride");
        }
        m_Stride = static_cast<size_t>(stride);
        m_Count = a.count;
        const size_t element = static_cast<size_t>(m_Components) * static_cast<size_t>(m_ComponentSize);
        if (m_Stride < element) {
            Refuse(viewWhere + ".byteStride",
                   Format("expected a stride of at least the {0} bytes of one element, found {1}", element, m_Stride));
        }
        // An empty accessor is accepted and needs no room. It must skip this test, as count - 1
        // would wrap around at zero.
        if (m_Count > 0) {
            // The last element must end inside the view: offset + (count - 1) * stride + element.
            const size_t room = view.byteLength;
            // The formula is rearranged into subtractions and a division so that a huge count
            // cannot overflow, and each test guards the subtraction after it. With a room of 48,
            // offset 0, element 12 and stride 16, (48 - 12) / 16 = 2, so up to 3 elements fit; the
            // third ends at byte 2 * 16 + 12 = 44.
            const bool fits = a.byteOffset <= room && element <= room - a.byteOffset &&
                              (m_Count - 1) <= (room - a.byteOffset - element) / m_Stride;
            if (!fits) {
                Refuse(m_Where, Format("expected {0} elements of {1} bytes inside its buffer view of {2} bytes",
                                       m_Count, element, room));
            }
        }
        // Points into the model's own buffer without copying, so a view must not outlive the model
        // or any change to that buffer.
        m_Base = data.data() + view.byteOffset + a.byteOffset;
    }

    size_t Count() const { return m_Count; }
    const std::string& Where() const { return m_Where; }

    // Must run before Float or Index: both pick their read by component type and do not complain
    // about one they cannot handle. `what` completes the sentence "expected ..." in the message.
    void Expect(int components, std::initializer_list<int> componentTypes, std::string_view what) const {
        bool typeOk = false;
        for (int t : componentTypes) typeOk = typeOk || t == m_ComponentType;
        if (m_Components != components || !typeOk) {
            Refuse(m_Where, Format("expected {0}, found {1} component(s) of type {2}", what, m_Components,
                                   m_ComponentType));
        }
    }

    // Component c of element i as a float (normalised integers scaled to 0..1).
    float Float(size_t i, int c) const {
        const unsigned char* p = m_Base + i * m_Stride + static_cast<size_t>(c * m_ComponentSize);
        switch (m_ComponentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than read through a cast pointer, since the file's bytes need not
                // be aligned for a float.
                std::memcpy(&f, p, sizeof f);
                return f;
            }
            // Integers not marked as normalised keep their plain value: a byte of 255 gives 1.0
            // when normalised and 255.0 otherwise.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*p) / (m_Normalized ? 255.0f : 1.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t u;
                std::memcpy(&u, p, sizeof u);
                return static_cast<float>(u) / (m_Normalized ? 65535.0f : 1.0f);
            }
            default: return 0.0f;
        }
    }

    // Reads element i as an index, widened to 32 bits. Every type other than the two small ones is
    // read as four bytes, so the caller must have ruled out the rest with Expect.
    uint32_t Index(size_t i) const {
        const unsigned char* p = m_Base + i * m_Stride;
        switch (m_ComponentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t u;
                std::memcpy(&u, p, sizeof u);
                return u;
            }
            default: {
                uint32_t u;
                std::memcpy(&u, p, sizeof u);
                return u;
            }
        }
    }

private:
    std::string m_Where;
    const unsigned char* m_Base = nullptr;
    size_t m_Stride = 0, m_Count = 0;
    int m_ComponentType = 0, m_Components = 0, m_ComponentSize = 0;
    bool m_Normalized = false;
};

// Refuses NaN and infinity, so one bad number in a position or normal stops the conversion instead
// of spreading into the mesh. The element number in the message counts from zero.
Vec3 ReadVec3(const AccessorView& view, size_t i) {
    const Vec3 v{view.Float(i, 0), view.Float(i, 1), view.Float(i, 2)};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        Refuse(view.Where(), Format("expected finite numbers, found a bad value in element {0}", i));
    }
    return v;
}

// Gives the accessor index, or -1 when the primitive lacks the attribute; callers treat any
// negative value as absent.
int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Appends one primitive, converted to our frame, as the next sub-mesh.
struct MeshData {
    // The vertex arrays span the whole mesh and have equal lengths after each primitive, so one
    // index addresses all three. Likewise subMeshes and materials each gain one entry per
    // primitive.
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes;
    std::vector<std::string> materials;
};

// Adds each triangle's normal to its three corners; the caller normalises the sums. The cross
// product is left at its full length, twice the triangle's area, so large triangles weigh more.
// Indices count across the whole mesh while `normals` covers one primitive: with `first` 100,
// index 103 lands in normals[3].
void FaceNormals(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices, uint32_t first,
                 std::vector<Vec3>& normals) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a - first] += n;
        normals[b - first] += n;
        normals[c - first] += n;
    }
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, const std::string& where,
                  MeshData& out) {
    // Mode -1 passes as triangles too, which is glTF's default when a primitive names no mode.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
        Refuse(where + ".mode", Format("expected triangles (4), found {0} ({1})", p.mode, ModeName(p.mode)));
    }
    const int positionIndex = Attribute(p, "POSITION");
    if (positionIndex < 0) Refuse(where + ".attributes", "expected a POSITION attribute, found none");
    const AccessorView positions(model, positionIndex, where + ".attributes.POSITION");
    positions.Expect(3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "three floats per position");
    const size_t count = positions.Count();
    // Subtracting from the limit avoids overflow in the sum, and makes the narrowing casts to 32
    // bits below lossless.
    if (count > std::numeric_limits<uint32_t>::max() - out.positions.size()) {
        Refuse(positions.Where(), "expected fewer vertices than 32-bit indices can address");
    }
    // Taken before any vertex of this primitive is appended, so it is the mesh-wide number of the
    // primitive's vertex 0.
    const uint32_t first = static_cast<uint32_t>(out.positions.size());

    // Mirroring X turns glTF's right-handed frame into ours.
    for (size_t i = 0; i < count; ++i) {
        Vec3 v = ReadVec3(positions, i);
        out.positions.push_back({-v.x, v.y, v.z});
    }
    bool hasNormals = false;
    if (const int n = Attribute(p, "NORMAL"); n >= 0) {
        const AccessorView normals(model, n, where + ".attributes.NORMAL");
        normals.Expect(3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "three floats per normal");
        // A differing count would shift the normals of this and all later primitives against their
        // positions.
        if (normals.Count() != count) {
            Refuse(normals.Where(), Format("expected {0} normals (one per position), found {1}", count, normals.Count()));
        }
        for (size_t i = 0; i < count; ++i) {
            Vec3 v = ReadVec3(normals, i);
            out.normals.push_back(Vec3(-v.x, v.y, v.z).Normalized());
        }
        hasNormals = true;
    }
    if (const int t = Attribute(p, "TEXCOORD_0"); t >= 0) {
        const AccessorView uvs(model, t, where + ".attributes.TEXCOORD_0");
        uvs.Expect(2, {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}, "two floats (or normalised integers) per UV");
        if (uvs.Count() != count) {
            Refuse(uvs.Where(), Format("expected {0} UVs (one per position), found {1}", count, uvs.Count()));
        }
        for (size_t i = 0; i < count; ++i) out.uvs.push_back({uvs.Float(i, 0), 1.0f - uvs.Float(i, 1)});
    } else {
        // Fills up to the mesh-wide vertex count with default UVs. Without it, the UVs of a later
        // primitive would attach to this one's vertices.
        out.uvs.resize(out.positions.size());
    }

    std::vector<uint32_t> indices;
    if (p.indices >= 0) {
        const AccessorView list(model, p.indices, where + ".indices");
        list.Expect(1, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}, "scalar 8, 16 or 32-bit unsigned indices");
        indices.reserve(list.Count());
        for (size_t i = 0; i < list.Count(); ++i) {
            const uint32_t index = list.Index(i);
            // Checked against this primitive's own count before `first` is added. Otherwise an
            // index that is too large could silently reach another primitive's vertices or run
            // past the arrays in FaceNormals.
            if (index >= count) {
                Refuse(list.Where(), Format("expected indices below the vertex count {0}, found {1} at {2}", count,
                                            index, i));
            }
            indices.push_back(first + index);
        }
    } else {
        // Without an index list, vertices are used in file order, three to a triangle.
        for (size_t i = 0; i < count; ++i) indices.push_back(first + static_cast<uint32_t>(i));
    }
    // Tested for both indexed and unindexed primitives; the loops below would quietly pass over a
    // leftover corner or two.
    if (indices.size() % 3 != 0) {
        Refuse(where, Format("expected a whole number of triangles, found {0} indices", indices.size()));
    }
    // The mirror flips every triangle's turning sense; swapping two corners restores it.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);

    // Comes after the corner swap and uses the mirrored positions, so the computed normals agree
    // with the final winding: a file triangle 0, 1, 2 is by now 0, 2, 1.
    if (!hasNormals) {
        std::vector<Vec3> computed(count);
        FaceNormals(out.positions, indices, first, computed);
        for (Vec3& n : computed) out.normals.push_back(n.Normalized());
    }
    out.subMeshes.push_back(std::move(indices));
    // A missing or out-of-range material is not an error. It adds an empty name, which keeps the
    // names lined up with the sub-meshes.
    const bool named = p.material >= 0 && static_cast<size_t>(p.material) < model.materials.size();
    out.materials.push_back(named ? model.materials[static_cast<size_t>(p.material)].name : std::string());
}

// Lists the names for an error message, such as 'Body', 'Wheel'.
std::string MeshNames(const tinygltf::Model& model) {
    std::string names;
    for (const tinygltf::Mesh& m : model.meshes) names += (names.empty() ? "'" : ", '") + m.name + "'";
    return names.empty() ? "none" : names;
}

// `what` carries its own article, giving for example "expected a mesh index below 3, found 5".
void CheckIndex(int index, size_t count, const std::string& where, std::string_view what) {
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Refuse(where, Format("expected {0} index below {1}, found {2}", what, count, index));
    }
}

// Each node's parent (-1 for a root), with every mesh and child index in range and each node
// under at most one parent.
std::vector<int> NodeParents(const tinygltf::Model& model) {
    const size_t count = model.nodes.size();
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& node = model.nodes[i];
        const std::string where = Format("$.nodes[{0}]", i);
        // A value of -1 means the node has no mesh, so only other values are checked.
        if (node.mesh != -1) CheckIndex(node.mesh, model.meshes.size(), where + ".mesh", "a mesh");
        for (size_t c = 0; c < node.children.size(); ++c) {
            const int child = node.children[c];
            const std::string at = Format("{0}.children[{1}]", where, c);
            CheckIndex(child, count, at, "a node");
            // CheckNoCycle would also stop a node that is its own child, but here the message can
            // point at the exact entry.
            if (static_cast<size_t>(child) == i) {
                Refuse(at, Format("expected a node hierarchy without cycles, found node {0} as its own child", i));
            }
            int& above = parent[static_cast<size_t>(child)];
            // Also catches a child listed twice under the same node, which is then reported with
            // the same parent twice.
            if (above != -1) {
                Refuse(at, Format("expected each node under at most one parent, found node {0} under {1} and {2}", child,
                                  above, i));
            }
            above = static_cast<int>(i);
        }
    }
    return parent;
}

// Walked down from the roots, a forest reaches every node; what is left lies on a cycle.
void CheckNoCycle(const tinygltf::Model& model, const std::vector<int>& parent) {
    std::vector<bool> reached(parent.size(), false);
    std::vector<size_t> stack;
    for (size_t i = 0; i < parent.size(); ++i) {
        if (parent[i] == -1) stack.push_back(i);
    }
    // This ends even when the file holds a cycle: every node has at most one parent, so a node on
    // a cycle has its parent on that cycle too and cannot be entered from a root. For the same
    // reason no node is pushed twice.
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        reached[i] = true;
        for (int child : model.nodes[i].children) stack.push_back(static_cast<size_t>(child));
    }
    for (size_t i = 0; i < parent.size(); ++i) {
        if (!reached[i]) {
            Refuse(Format("$.nodes[{0}].children", i),
                   Format("expected a node hierarchy without cycles, found node {0} among its own descendants", i));
        }
    }
}

// The node hierarchy, though the mesh is read without it: every index in range and a forest
// (each node under at most one parent, none among its own descendants), as glTF requires.
void CheckNodes(const tinygltf::Model& model) {
    // NodeParents has to finish first, since the walk in CheckNoCycle follows child indices
    // without checking them.
    CheckNoCycle(model, NodeParents(model));
    for (size_t s = 0; s < model.scenes.size(); ++s) {
        const std::vector<int>& roots = model.scenes[s].nodes;
        for (size_t n = 0; n < roots.size(); ++n) {
            CheckIndex(roots[n], model.nodes.size(), Format("$.scenes[{0}].nodes[{1}]", s, n), "a node");
        }
    }
}

// The mesh with this name, or the first one for none.
size_t ChooseMesh(const tinygltf::Model& model, std::string_view meshName) {
    if (model.meshes.empty()) Refuse("$.meshes", "expected at least one mesh, found none");
    if (meshName.empty()) return 0;
    // Names need not be unique; the first match wins. The comparison is exact, including case.
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        if (model.meshes[i].name == meshName) return i;
    }
    Refuse("$.meshes", Format("expected a mesh named '{0}', found {1}", meshName, MeshNames(model)));
}

// Builds the Mesh from all primitives of the mesh at `chosen`, which must be a valid index. A
// refusal in any primitive abandons the whole mesh, as the Mesh object is created only after the
// last one has been read.
std::unique_ptr<Mesh> Convert(const tinygltf::Model& model, size_t chosen, const std::string& file) {
    const tinygltf::Mesh& source = model.meshes[chosen];
    const std::string where = Format("$.meshes[{0}]", chosen);
    if (source.primitives.empty()) Refuse(where + ".primitives", "expected at least one primitive, found none");
    MeshData data;
    for (size_t i = 0; i < source.primitives.size(); ++i) {
        AddPrimitive(model, source.primitives[i], Format("{0}.primitives[{1}]", where, i), data);
    }
    // An unnamed mesh takes the file's name without folder and extension: "models/crate.glb" gives
    // "crate".
    auto mesh = std::make_unique<Mesh>(source.name.empty() ? std::filesystem::path(file).stem().string() : source.name);
    mesh->SetVertices(std::move(data.positions));
    mesh->SetNormals(std::move(data.normals));
    mesh->SetUVs(std::move(data.uvs));
    // Sub-mesh i is primitive i, the same order in which the material names were collected.
    for (size_t i = 0; i < data.subMeshes.size(); ++i) mesh->SetTriangles(std::move(data.subMeshes[i]), static_cast<int>(i));
    mesh->SetSubMeshMaterialNames(std::move(data.materials));
    return mesh;
}

bool IsBinary(const std::string& file) { return ContentPath::Extension(file) == ".glb"; }

// Parses the file as binary for .glb and as JSON for any other extension. `problem` is written
// only on failure, and the parser's warnings are dropped.
bool ReadModel(const std::string& file, tinygltf::Model& model, Problem& problem) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    std::string error, warning;
    const bool read = IsBinary(file) ? loader.LoadBinaryFromFile(&model, &error, &warning, file)
                                     : loader.LoadASCIIFromFile(&model, &error, &warning, file);
    if (!read) {
        problem = {"$", Format("expected a glTF 2.0 {0} file ({1})", IsBinary(file) ? "binary" : "JSON",
                               error.empty() ? "unreadable" : OneLine(error))};
    }
    return read;
}

}  // namespace

// The model lives until Convert has returned, which the accessor views require. The mesh is chosen
// before the nodes are checked, so an unknown name is reported ahead of a broken hierarchy.
std::unique_ptr<Mesh> GltfLoader::Load(const std::string& file, std::string_view meshName, Problem& problem) {
    tinygltf::Model model;
    try {
        if (!ReadModel(file, model, problem)) return nullptr;
        const size_t chosen = ChooseMesh(model, meshName);
        CheckNodes(model);
        return Convert(model, chosen, file);
    } catch (const Refusal& r) {
        problem = r.problem;
    } catch (const std::exception& e) {
        // Covers exceptions that are not refusals, such as a failed allocation, so that they too
        // end as a problem and nullptr.
        problem = {"$", Format("expected a glTF 2.0 file ({0})", OneLine(e.what()))};
    }
    return nullptr;
}

// Stricter than loading a single mesh: one bad mesh fails the file even if the others convert.
bool GltfLoader::Check(const std::string& file, Problem& problem) {
    tinygltf::Model model;
    try {
        if (!ReadModel(file, model, problem)) return false;
        // Called only for its refusal of a file without meshes; the loop below would accept such a
        // file by doing nothing.
        ChooseMesh(model, {});
        CheckNodes(model);
        // Runs the full conversion for its checks and drops each resulting Mesh at once.
        for (size_t i = 0; i < model.meshes.size(); ++i) Convert(model, i, file);
        return true;
    } catch (const Refusal& r) {
        problem = r.problem;
    } catch (const std::exception& e) {
        problem = {"$", Format("expected a glTF 2.0 file ({0})", OneLine(e.what()))};
    }
    return false;
}

}  // namespace engine
