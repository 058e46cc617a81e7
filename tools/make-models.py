#!/usr/bin/env python3
"""Builds the game's models from code and writes them as glTF 2.0 files.

Run once after changing a recipe; the files it writes are committed:
  content/models/Barrel.gltf                   the range's barrel (body and lid)
  content/models/BarrierWall.gltf              the range's barrier (concrete body, metal cap and plate)
  tests/fixtures/content/models/TwoParts.gltf  the loader's test model, and TwoParts.glb
Usage: tools/make-models.py [ROOT]   (default: this tree)

Models are written in glTF's own frame (right-handed, +Y up, the model's front towards +Z) with
counter-clockwise front faces; the engine's loader converts them to its left-handed frame. Every
buffer is embedded (a base64 data URI), so each .gltf is a single file. Output is deterministic.
"""
import base64
import json
import math
import os
import struct
import sys

FLOAT, U8, U16, U32 = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalized(v):
    length = math.sqrt(dot(v, v))
    return (v[0] / length, v[1] / length, v[2] / length)


class Part:
    """One primitive: vertices with normals and UVs, and a triangle list."""

    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(normalized(n))
        self.uvs.append(uv)
        return len(self.positions) - 1

    def triangle(self, a, b, c, outward):
        """Adds a triangle, turned so that it is counter-clockwise seen from `outward`."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        if dot(cross(sub(pb, pa), sub(pc, pa)), outward) < 0:
            b, c = c, b
        self.indices += [a, b, c]

    def lathe(self, profile, segments):
        """A surface of revolution around Y: profile points (radius, y, normal_out, normal_up, v)."""
        first = len(self.positions)
        for radius, y, n_out, n_up, v in profile:
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                s, c = math.sin(a), math.cos(a)
                self.vertex((s * radius, y, c * radius), (s * n_out, n_up, c * n_out), (i / segments, 1 - v))
        row = segments + 1
        for k in range(len(profile) - 1):
            for i in range(segments):
                bl = first + k * row + i
                br, tl, tr = bl + 1, bl + row, bl + row + 1
                mid = self.positions[bl]
                outward = (mid[0], 0.0, mid[2])
                self.triangle(bl, br, tr, outward)
                self.triangle(bl, tr, tl, outward)

    def box(self, lo, hi):
        """An axis-aligned box from corner `lo` to corner `hi`: four corners per face, flat normals and
        UVs in metres, so a texture keeps its scale on faces of any size."""
        for axis in range(3):
            u_axis, v_axis = [(2, 1), (0, 2), (0, 1)][axis]
            for side in (lo, hi):
                normal = [0.0, 0.0, 0.0]
                normal[axis] = 1.0 if side is hi else -1.0
                first = len(self.positions)
                for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = side[axis]
                    p[u_axis] = (lo, hi)[du][u_axis]
                    p[v_axis] = (lo, hi)[dv][v_axis]
                    self.vertex(tuple(p), tuple(normal), (p[u_axis], p[v_axis]))
                self.triangle(first, first + 1, first + 2, tuple(normal))
                self.triangle(first, first + 2, first + 3, tuple(normal))

    def disc(self, radius, y, up, segments):
        normal = (0.0, 1.0 if up else -1.0, 0.0)
        centre = self.vertex((0.0, y, 0.0), normal, (0.5, 0.5))
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            s, c = math.sin(a), math.cos(a)
            self.vertex((s * radius, y, c * radius), normal, (0.5 + 0.5 * s, 0.5 - 0.5 * c))
        for i in range(segments):
            self.triangle(centre, centre + 1 + i, centre + 2 + i, normal)


class Writer:
    """Packs parts into one buffer and a glTF document."""

    def __init__(self):
        self.data = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "make-models.py"}, "buffers": [], "bufferViews": [],
                    "accessors": [], "materials": [], "meshes": []}

    def view(self, payload, target):
        while len(self.data) % 4:
            self.data.append(0)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(payload),
                                        "target": target})
        self.data += payload
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3}[kind]
        flat = [x for v in values for x in (v if width > 1 else (v,))]
        fmt = {FLOAT: "f", U8: "B", U16: "H", U32: "I"}[component]
        target = ELEMENT_ARRAY_BUFFER if kind == "SCALAR" else ARRAY_BUFFER
        entry = {"bufferView": self.view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target),
                 "componentType": component, "count": len(values), "type": kind}
        if kind == "VEC3":
            entry["min"] = [min(v[i] for v in values) for i in range(3)]
            entry["max"] = [max(v[i] for v in values) for i in range(3)]
        self.doc["accessors"].append(entry)
        return len(self.doc["accessors"]) - 1

    def material(self, name):
        names = [m["name"] for m in self.doc["materials"]]
        if name not in names:
            self.doc["materials"].append({"name": name})
            names.append(name)
        return names.index(name)

    def mesh(self, name, parts, index_type=U16, normals=True, uvs=True, indexed=True):
        primitives = []
        for part in parts:
            attributes = {"POSITION": self.accessor(part.positions, "VEC3", FLOAT)}
            if normals:
                attributes["NORMAL"] = self.accessor(part.normals, "VEC3", FLOAT)
            if uvs:
                attributes["TEXCOORD_0"] = self.accessor(part.uvs, "VEC2", FLOAT)
            primitive = {"attributes": attributes, "mode": 4}
            if indexed:
                primitive["indices"] = self.accessor(part.indices, "SCALAR", index_type)
            if part.material:
                primitive["material"] = self.material(part.material)
            primitives.append(primitive)
        self.doc["meshes"].append({"name": name, "primitives": primitives})
        self.doc.setdefault("nodes", []).append({"name": name, "mesh": len(self.doc["meshes"]) - 1})

    def finish(self):
        while len(self.data) % 4:
            self.data.append(0)
        self.doc["scenes"] = [{"nodes": list(range(len(self.doc["nodes"])))}]
        self.doc["scene"] = 0
        if not self.doc["materials"]:
            del self.doc["materials"]

    def write_gltf(self, path):
        doc = dict(self.doc)
        uri = "data:application/octet-stream;base64," + base64.b64encode(bytes(self.data)).decode("ascii")
        doc["buffers"] = [{"byteLength": len(self.data), "uri": uri}]
        write(path, (json.dumps(doc, indent=1) + "\n").encode("utf-8"))

    def write_glb(self, path):
        doc = dict(self.doc)
        doc["buffers"] = [{"byteLength": len(self.data)}]
        text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
        chunks += struct.pack("<II", len(self.data), 0x004E4942) + bytes(self.data)
        write(path, struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", path)


def barrel():
    """0.6 m wide, 0.9 m tall, base at y = 0: a staved body bulging at the middle, and a lid."""
    segments, rings = 24, 8
    body = Part("Body")
    profile = []
    for k in range(rings + 1):
        t = k / rings                       # 0 at the base, 1 at the rim (0.85 m)
        y = 0.85 * t
        radius = 0.27 + 0.03 * math.sin(math.pi * t)
        slope = 0.03 * math.pi * math.cos(math.pi * t) / 0.85   # d(radius)/dy
        profile.append((radius, y, 1.0, -slope, t))
    body.lathe(profile, segments)
    body.disc(0.27, 0.0, False, segments)
    lid = Part("Lid")
    lid.lathe([(0.275, 0.85, 1.0, 0.0, 0.0), (0.275, 0.9, 1.0, 0.0, 1.0)], segments)
    lid.disc(0.275, 0.9, True, segments)
    w = Writer()
    w.mesh("Barrel", [body, lid])
    w.finish()
    return w


def barrier_wall():
    """3 m wide, 1.22 m tall, base at y = 0, front towards +Z: a concrete body on a wider footing
    ("Concrete"), and a metal cap along its top with a metal plate on its front face ("Metal")."""
    concrete = Part("Concrete")
    concrete.box((-1.5, 0.0, -0.3), (1.5, 0.2, 0.3))
    concrete.box((-1.5, 0.2, -0.15), (1.5, 1.1, 0.15))
    metal = Part("Metal")
    metal.box((-1.55, 1.1, -0.2), (1.55, 1.22, 0.2))
    metal.box((-0.6, 0.4, 0.15), (0.6, 0.9, 0.17))
    w = Writer()
    w.mesh("BarrierWall", [concrete, metal])
    w.finish()
    return w


def two_parts():
    """The loader's fixture: mesh "Panel" with two materials, mesh "Marker" after it.

    Panel's "Front" is a unit quad facing +Z with normals, UVs and 8-bit indices; its "Back" is one
    triangle facing -Z with neither normals, UVs nor indices. Marker is one triangle with 32-bit
    indices. The corners sit off the axes' symmetry so a mirror shows.
    """
    w = Writer()
    front = Part("Front")
    for p, uv in (((0, 0, 0), (0, 1)), ((1, 0, 0), (1, 1)), ((1, 1, 0), (1, 0)), ((0, 1, 0), (0, 0))):
        front.vertex(p, (0, 0, 1), uv)
    front.indices = [0, 1, 2, 0, 2, 3]
    back = Part("Back")
    for p in ((0, 0, -0.5), (0, 1, -0.5), (1, 0, -0.5)):
        back.vertex(p, (0, 0, -1), (0, 0))
    w.mesh("Panel", [front], index_type=U8)
    w.doc["meshes"][0]["primitives"].append(unindexed_bare(w, back))
    marker = Part(None)
    for p in ((0, 2, 0), (0.5, 2, 0), (0, 2.5, 0)):
        marker.vertex(p, (0, 0, 1), (0, 0))
    marker.indices = [0, 1, 2]
    w.mesh("Marker", [marker], index_type=U32, uvs=False)
    w.finish()
    return w


def unindexed_bare(w, part):
    """A primitive with positions only: the loader computes normals and leaves UVs at zero."""
    return {"attributes": {"POSITION": w.accessor(part.positions, "VEC3", FLOAT)}, "mode": 4,
            "material": w.material(part.material)}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    barrel().write_gltf(os.path.join(root, "content", "models", "Barrel.gltf"))
    barrier_wall().write_gltf(os.path.join(root, "content", "models", "BarrierWall.gltf"))
    fixture = two_parts()
    fixture.write_gltf(os.path.join(root, "tests", "fixtures", "content", "models", "TwoParts.gltf"))
    fixture.write_glb(os.path.join(root, "tests", "fixtures", "content", "models", "TwoParts.glb"))


if __name__ == "__main__":
    main()
