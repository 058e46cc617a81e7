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

import weaponrig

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


def ear_clip(points):
    """Triangles (index triples) of a simple polygon given as 2D points in either order."""
    n = len(points)
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    order = list(range(n)) if area > 0 else list(reversed(range(n)))

    def convex(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) > 1e-12

    def inside(p, a, b, c):
        d1 = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        d2 = (c[0] - b[0]) * (p[1] - b[1]) - (c[1] - b[1]) * (p[0] - b[0])
        d3 = (a[0] - c[0]) * (p[1] - c[1]) - (a[1] - c[1]) * (p[0] - c[0])
        return d1 >= 0 and d2 >= 0 and d3 >= 0

    triangles = []
    while len(order) > 3:
        for k in range(len(order)):
            i, j, l = order[k - 1], order[k], order[(k + 1) % len(order)]
            a, b, c = points[i], points[j], points[l]
            if not convex(a, b, c):
                continue
            if any(inside(points[m], a, b, c) for m in order if m not in (i, j, l)):
                continue
            triangles.append((i, j, l))
            order.pop(k)
            break
        else:
            raise ValueError("polygon is not simple")
    triangles.append(tuple(order))
    return triangles


# A plane's 2D coordinates (u, v) and depth w as a point, for each extrusion axis.
AXES = {
    "x": (lambda u, v, w: (w, v, u), (1.0, 0.0, 0.0)),   # outline in (z, y)
    "y": (lambda u, v, w: (u, w, v), (0.0, 1.0, 0.0)),   # outline in (x, z)
    "z": (lambda u, v, w: (u, v, w), (0.0, 0.0, 1.0)),   # outline in (x, y)
}


class Solid(Part):
    """A part drawn in the engine's frame (X right, Y up, Z forward, left-handed): shapes are added in
    model units with UVs of `uv` repeats a metre, and `gltf()` turns the whole into glTF's frame."""

    def __init__(self, material, uv=10.0):
        super().__init__(material)
        self.uv = uv

    def extrude(self, outline, lo, hi, axis="x"):
        """A prism: a simple polygon in the plane across `axis` between depths lo and hi, flat sides."""
        point, normal = AXES[axis]
        n = len(outline)
        for i in range(n):
            (u0, v0), (u1, v1) = outline[i], outline[(i + 1) % n]
            du, dv = u1 - u0, v1 - v0
            length = math.hypot(du, dv)
            if length < 1e-9:
                continue
            mid = point((u0 + u1) / 2, (v0 + v1) / 2, (lo + hi) / 2)
            centre = point(sum(p[0] for p in outline) / n, sum(p[1] for p in outline) / n, (lo + hi) / 2)
            side = normalized(point(dv, -du, 0.0))
            if dot(side, sub(mid, centre)) < 0:
                side = (-side[0], -side[1], -side[2])
            first = len(self.positions)
            for (u, v), w, tu, tv in (((u0, v0), lo, 0.0, lo), ((u1, v1), lo, length, lo),
                                      ((u1, v1), hi, length, hi), ((u0, v0), hi, 0.0, hi)):
                self.vertex(point(u, v, w), side, (tu * self.uv, tv * self.uv))
            self.triangle(first, first + 1, first + 2, side)
            self.triangle(first, first + 2, first + 3, side)
        for w, sign in ((lo, -1.0), (hi, 1.0)):
            cap_normal = tuple(c * sign for c in normal)
            first = len(self.positions)
            for u, v in outline:
                self.vertex(point(u, v, w), cap_normal, (u * self.uv, v * self.uv))
            for a, b, c in ear_clip(outline):
                self.triangle(first + a, first + b, first + c, cap_normal)

    def block(self, lo, hi, chamfer=0.0, axis="z"):
        """A box from corner lo to corner hi; with a chamfer, its edges along `axis` are cut."""
        if chamfer <= 0.0:
            self.box(lo, hi)
            return
        i, j = {"x": (2, 1), "y": (0, 2), "z": (0, 1)}[axis]
        k = {"x": 0, "y": 1, "z": 2}[axis]
        a0, a1, b0, b1, c = lo[i], hi[i], lo[j], hi[j], chamfer
        outline = [(a0 + c, b0), (a1 - c, b0), (a1, b0 + c), (a1, b1 - c), (a1 - c, b1), (a0 + c, b1), (a0, b1 - c),
                   (a0, b0 + c)]
        self.extrude(outline, lo[k], hi[k], axis)

    def box(self, lo, hi):
        first = len(self.positions)
        super().box(lo, hi)
        for i in range(first, len(self.positions)):
            u, v = self.uvs[i]
            self.uvs[i] = (u * self.uv, v * self.uv)

    def tube(self, radius, z0, z1, centre=(0.0, 0.0), segments=16, radius1=None, caps=True):
        """A cylinder along Z (a cone with radius1), smooth sides."""
        r1 = radius if radius1 is None else radius1
        first = len(self.positions)
        slope = (radius - r1) / (z1 - z0)
        for k, (z, r) in enumerate(((z0, radius), (z1, r1))):
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                c, s_ = math.cos(a), math.sin(a)
                self.vertex((centre[0] + c * r, centre[1] + s_ * r, z), (c, s_, slope),
                            (i / segments * 2 * math.pi * r * self.uv, z * self.uv))
        row = segments + 1
        for i in range(segments):
            bl, br, tl, tr = first + i, first + i + 1, first + row + i, first + row + i + 1
            a = 2 * math.pi * (i + 0.5) / segments
            outward = (math.cos(a), math.sin(a), 0.0)
            self.triangle(bl, br, tr, outward)
            self.triangle(bl, tr, tl, outward)
        if caps:
            for z, r, sign in ((z0, radius, -1.0), (z1, r1, 1.0)):
                normal = (0.0, 0.0, sign)
                centre_index = self.vertex((centre[0], centre[1], z), normal, (0.0, 0.0))
                for i in range(segments + 1):
                    a = 2 * math.pi * i / segments
                    self.vertex((centre[0] + math.cos(a) * r, centre[1] + math.sin(a) * r, z), normal,
                                (math.cos(a) * r * self.uv, math.sin(a) * r * self.uv))
                for i in range(segments):
                    self.triangle(centre_index, centre_index + 1 + i, centre_index + 2 + i, normal)

    def capsule(self, a, b, radius, segments=10, rings=3, radius_b=None):
        """A rounded rod from point a to point b (tapering to radius_b at b)."""
        rb = radius if radius_b is None else radius_b
        axis = sub(b, a)
        length = math.sqrt(dot(axis, axis))
        # Profile (radius, height, normal out, normal up) from the pole below a to the pole above b.
        profile = []
        for k in range(rings + 1):
            t = math.pi / 2 * (1 - k / rings)
            profile.append((radius * math.cos(t), -radius * math.sin(t), math.cos(t), -math.sin(t)))
        for k in range(rings + 1):
            t = math.pi / 2 * k / rings
            profile.append((rb * math.cos(t), length + rb * math.sin(t), math.cos(t), math.sin(t)))
        piece = Solid(self.material, self.uv)
        piece.revolve(profile, segments)
        self.merge(piece, weaponrig.frame(axis, (0.0, 0.0, 1.0) if abs(axis[2]) < 0.9 * length else (1.0, 0.0, 0.0)),
                   a)

    def revolve(self, profile, segments):
        """A surface of revolution about Y from (radius, y, normal out, normal up) rows; faces turn
        by their vertices' normals, so poles of radius 0 are fine."""
        first = len(self.positions)
        for k, (radius, y, n_out, n_up) in enumerate(profile):
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                s_, c = math.sin(a), math.cos(a)
                self.vertex((s_ * radius, y, c * radius), (s_ * n_out, n_up, c * n_out),
                            (i / segments, k / (len(profile) - 1)))
        row = segments + 1
        for k in range(len(profile) - 1):
            for i in range(segments):
                bl = first + k * row + i
                br, tl, tr = bl + 1, bl + row, bl + row + 1
                for tri in ((bl, br, tr), (bl, tr, tl)):
                    pa, pb, pc = (self.positions[t] for t in tri)
                    if dot(cross(sub(pb, pa), sub(pc, pa)), cross(sub(pb, pa), sub(pc, pa))) < 1e-18:
                        continue  # a sliver at a pole
                    outward = weaponrig.add(weaponrig.add(self.normals[tri[0]], self.normals[tri[1]]),
                                            self.normals[tri[2]])
                    self.triangle(*tri, outward)

    def merge(self, other, euler=(0.0, 0.0, 0.0), offset=(0.0, 0.0, 0.0)):
        """Adds another part's triangles turned by `euler` about its origin, then moved by `offset`."""
        q = weaponrig.quat_euler(euler)
        first = len(self.positions)
        for p, n, uv in zip(other.positions, other.normals, other.uvs):
            self.vertex(weaponrig.add(weaponrig.rotate(q, p), offset), weaponrig.rotate(q, n), uv)
        self.indices += [first + i for i in other.indices]

    def gltf(self):
        """The same part in glTF's frame: X mirrored, and each triangle turned to stay front-facing."""
        out = Part(self.material)
        out.positions = [(-p[0], p[1], p[2]) for p in self.positions]
        out.normals = [(-n[0], n[1], n[2]) for n in self.normals]
        out.uvs = list(self.uvs)
        for i in range(0, len(self.indices), 3):
            a, b, c = self.indices[i:i + 3]
            out.indices += [a, c, b]
        return out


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

    def mesh(self, name, parts, index_type=U16, normals=True, uvs=True, indexed=True, node=True):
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
        if node:
            self.doc.setdefault("nodes", []).append({"name": name, "mesh": len(self.doc["meshes"]) - 1})
        return len(self.doc["meshes"]) - 1

    def node(self, name, mesh=None, translation=None, children=None, root=False):
        """A node of the model's hierarchy (glTF frame); returns its index."""
        entry = {"name": name}
        if mesh is not None:
            entry["mesh"] = mesh
        if translation and any(translation):
            entry["translation"] = [round(v, 6) for v in translation]
        if children:
            entry["children"] = children
        self.doc.setdefault("nodes", []).append(entry)
        if root:
            self.doc.setdefault("roots", []).append(len(self.doc["nodes"]) - 1)
        return len(self.doc["nodes"]) - 1

    def finish(self):
        while len(self.data) % 4:
            self.data.append(0)
        roots = self.doc.pop("roots", None)
        self.doc["scenes"] = [{"nodes": roots if roots is not None else list(range(len(self.doc["nodes"])))}]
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


# --- First-person weapons and arms ----------------------------------------------------------------
#
# Drawn in the engine's frame (tools/weaponrig.py): the model's origin is where the firing hand grips
# it, the bore runs along +Z. Each moving part is a mesh of its own, drawn about its own pivot, which
# the rig places; the static parts of a weapon are one mesh.

def pistol_meshes():
    rig = weaponrig.PISTOL
    metal, glow = Solid("GunMetal"), Solid("SightDot")
    # Slide: chamfered along its length, serrations at the back, the barrel hood in the port.
    metal.extrude([(-0.0125, 0.019), (0.0125, 0.019), (0.0125, 0.046), (0.0085, 0.0512), (-0.0085, 0.0512),
                   (-0.0125, 0.046)], -0.078, 0.104, "z")
    for k in range(6):
        z = -0.072 + k * 0.0045
        metal.box((-0.0128, 0.023, z), (0.0128, 0.044, z + 0.0016))
    metal.box((-0.0095, 0.045, 0.004), (0.004, 0.0516, 0.034))
    for side in (-1.0, 1.0):  # the rear sight, notched
        metal.block((min(side * 0.0022, side * 0.009), 0.0512, -0.075), (max(side * 0.0022, side * 0.009), 0.0572, -0.066),
                    0.0012)
    metal.box((-0.0022, 0.0512, -0.075), (0.0022, 0.0535, -0.066))
    metal.block((-0.0016, 0.0512, 0.091), (0.0016, 0.0575, 0.099), 0.0006)  # front sight
    glow.box((-0.0011, 0.0545, 0.0905), (0.0011, 0.0567, 0.0912))
    for x in (-0.0056, 0.0056):
        glow.box((x - 0.0011, 0.0538, -0.0757), (x + 0.0011, 0.056, -0.075))
    slide = [metal, glow]

    frame, steel = Solid("Polymer", 25.0), Solid("GunMetal")
    frame.block((-0.0115, 0.003, -0.062), (0.0115, 0.0195, 0.098), 0.002)  # dust cover
    frame.box((-0.0085, -0.002, 0.048), (0.0085, 0.003, 0.096))              # rail
    for z in (0.056, 0.07, 0.084):
        frame.box((-0.009, -0.0025, z), (0.009, 0.0005, z + 0.005))
    grip = [(0.0, 0.006), (-0.005, -0.012), (-0.028, -0.097), (-0.034, -0.104), (-0.082, -0.104), (-0.087, -0.097),
            (-0.066, -0.012), (-0.064, 0.004), (-0.079, 0.013), (-0.078, 0.019), (-0.056, 0.019), (-0.042, 0.012),
            (0.0, 0.012)]
    frame.extrude(grip, -0.0145, 0.0145, "x")
    for k in range(7):  # texture bands on the grip's sides
        y = -0.09 + k * 0.011
        zf = -0.005 - (0.012 - y) * 0.27 - 0.004
        frame.box((-0.0149, y, zf - 0.05), (0.0149, y + 0.004, zf))
    frame.box((-0.005, -0.026, -0.004), (0.005, -0.0205, 0.038))  # trigger guard, bottom
    frame.extrude([(0.033, -0.026), (0.041, -0.026), (0.041, 0.004), (0.033, 0.004)], -0.005, 0.005, "x")
    steel.capsule((0.0, 0.0, 0.016), (0.0, -0.016, 0.012), 0.0028, 8, 2)  # trigger
    steel.tube(0.0052, 0.09, 0.1055, (0.0, 0.035))                      # muzzle
    body = [frame, steel]

    mag_metal, mag_base = Solid("GunMetal"), Solid("Polymer", 25.0)
    mag_metal.block((-0.0105, -0.098, -0.016), (0.0105, 0.0, 0.017), 0.003, "y")
    mag_base.block((-0.0142, -0.106, -0.023), (0.0142, -0.098, 0.02), 0.002, "x")
    magazine = [mag_metal, mag_base]
    return {"PistolBody": body, "PistolSlide": slide, "PistolMagazine": magazine}, rig


def rifle_meshes():
    rig = weaponrig.RIFLE
    metal, polymer, glow = Solid("GunMetal"), Solid("Furniture", 25.0), Solid("ReflexDot")
    # Upper receiver with its rail, the handguard, barrel, gas block and flash hider.
    metal.extrude([(-0.0145, 0.022), (0.0145, 0.022), (0.0145, 0.058), (0.0105, 0.0625), (-0.0105, 0.0625),
                   (-0.0145, 0.058)], -0.13, 0.16, "z")
    metal.box((-0.0105, 0.0625, -0.125), (0.0105, 0.068, 0.43))
    for k in range(69):
        z = -0.12 + k * 0.008
        metal.box((-0.0095, 0.068, z), (0.0095, 0.0708, z + 0.0042))
    polymer.extrude([(-0.0235, 0.035), (-0.0165, 0.0215), (0.0165, 0.0215), (0.0235, 0.035),
                     (0.0235, 0.055), (0.0165, 0.0665), (-0.0165, 0.0665), (-0.0235, 0.055)], 0.16, 0.44, "z")
    for k in range(6):  # vents along the handguard's sides
        z = 0.19 + k * 0.04
        polymer.box((-0.0242, 0.039, z), (0.0242, 0.051, z + 0.022))
    metal.tube(0.0078, 0.44, 0.56, (0.0, 0.045), 14)
    metal.block((-0.012, 0.03, 0.452), (0.012, 0.061, 0.472), 0.003)
    metal.tube(0.0108, 0.552, 0.598, (0.0, 0.045), 14)
    for z in (0.56, 0.575):
        metal.tube(0.0115, z, z + 0.006, (0.0, 0.045), 14)
    # Lower receiver and magazine well.
    metal.extrude([(-0.1, 0.022), (0.108, 0.022), (0.108, -0.036), (0.032, -0.036), (0.02, -0.002), (-0.1, -0.002)],
                  -0.0135, 0.0135, "x")
    metal.block((-0.015, -0.04, 0.03), (0.015, 0.006, 0.11), 0.002, "y")
    # Stock: buffer tube and body, a butt pad.
    metal.tube(0.0145, -0.3, -0.128, (0.0, 0.036), 14)
    polymer.extrude([(-0.175, 0.058), (-0.335, 0.062), (-0.345, -0.072), (-0.31, -0.072), (-0.215, -0.006),
                     (-0.175, 0.01)], -0.02, 0.02, "x")
    polymer.box((-0.021, -0.076, -0.355), (0.021, 0.066, -0.343))
    # Pistol grip, trigger guard, trigger; the reflex sight with its dot.
    polymer.extrude([(0.0, 0.0), (-0.028, -0.088), (-0.038, -0.096), (-0.078, -0.094), (-0.084, -0.086),
                     (-0.05, 0.0)], -0.0135, 0.0135, "x")
    metal.box((-0.005, -0.028, -0.002), (0.005, -0.023, 0.04))
    metal.capsule((0.0, 0.0, 0.016), (0.0, -0.017, 0.012), 0.0028, 8, 2)
    polymer.box((-0.013, 0.0705, -0.03), (0.013, 0.082, 0.052))              # mount
    polymer.block((-0.0195, 0.082, 0.012), (-0.0155, 0.116, 0.05), 0.001)    # window posts
    polymer.block((0.0155, 0.082, 0.012), (0.0195, 0.116, 0.05), 0.001)
    polymer.block((-0.0195, 0.112, 0.012), (0.0195, 0.117, 0.05), 0.001)     # hood
    polymer.box((-0.0155, 0.082, 0.012), (0.0155, 0.086, 0.05))
    polymer.block((-0.012, 0.082, -0.026), (0.012, 0.0855, 0.012), 0.001)    # body, below the window
    glow.box((-0.0009, 0.0981, 0.045), (0.0009, 0.0999, 0.0462))
    body = [metal, polymer, glow]

    bolt = Solid("GunMetal")
    bolt.box((-0.0165, -0.004, -0.012), (-0.0145, 0.004, 0.012))
    bolt.capsule((-0.016, 0.0, 0.0), (-0.03, 0.0, -0.004), 0.0035, 8, 2)
    mag = Solid("Furniture", 25.0)
    mag.block((-0.0115, -0.078, -0.031), (0.0115, 0.0, 0.031), 0.003, "y")
    lower = Solid("Furniture", 25.0)
    lower.block((-0.0115, -0.082, -0.03), (0.0115, 0.0, 0.03), 0.003, "y")
    lower.block((-0.014, -0.09, -0.034), (0.014, -0.082, 0.034), 0.002, "x")
    for k in range(3):
        y = -0.02 - k * 0.02
        lower.box((-0.0122, y - 0.006, -0.025), (0.0122, y, 0.025))
    mag.merge(lower, (-14.0, 0.0, 0.0), (0.0, -0.075, 0.0))
    return {"AssaultRifleBody": body, "AssaultRifleBolt": [bolt], "AssaultRifleMagazine": [mag]}, rig


def shotgun_meshes():
    rig = weaponrig.SHOTGUN
    metal, wood = Solid("GunMetal"), Solid("Wood", 6.0)
    metal.extrude([(-0.0165, -0.004), (0.0165, -0.004), (0.0165, 0.05), (0.011, 0.058), (-0.011, 0.058),
                   (-0.0165, 0.05)], -0.065, 0.12, "z")
    metal.tube(0.0115, 0.115, 0.7, (0.0, 0.04), 16)
    metal.box((-0.0028, 0.051, 0.12), (0.0028, 0.0592, 0.69))   # rib
    metal.block((-0.002, 0.0592, 0.684), (0.002, 0.0628, 0.689), 0.0007)  # bead
    metal.tube(0.0105, 0.115, 0.625, (0.0, 0.006), 16)
    metal.tube(0.0116, 0.62, 0.64, (0.0, 0.006), 16)
    metal.block((-0.01, 0.0, 0.6), (0.01, 0.045, 0.614), 0.003)   # barrel clamp
    metal.box((-0.006, -0.032, -0.036), (0.006, -0.027, 0.03))      # trigger guard
    metal.extrude([(0.024, -0.032), (0.031, -0.032), (0.031, -0.004), (0.024, -0.004)], -0.006, 0.006, "x")
    metal.capsule((0.0, -0.004, 0.012), (0.0, -0.02, 0.009), 0.003, 8, 2)
    wood.extrude([(-0.062, 0.05), (-0.1, 0.034), (-0.25, 0.026), (-0.4, 0.034), (-0.41, -0.1), (-0.26, -0.056),
                  (-0.15, -0.068), (-0.118, -0.084), (-0.09, -0.08), (-0.07, -0.03), (-0.062, -0.004)],
                 -0.0175, 0.0175, "x")
    pad = Solid("GunMetal")
    pad.box((-0.019, -0.11, -0.425), (0.019, 0.056, -0.408))
    body = [metal, wood]
    metal.merge(pad)

    pump = Solid("Wood", 6.0)
    pump.extrude([(-0.021, -0.004), (-0.015, -0.02), (0.015, -0.02), (0.021, -0.004), (0.021, 0.01),
                  (0.014, 0.02), (-0.014, 0.02), (-0.021, 0.01)], -0.085, 0.085, "z")
    for k in range(8):
        z = -0.07 + k * 0.019
        pump.box((-0.0218, -0.012, z), (0.0218, 0.012, z + 0.008))
    shell_hull, shell_base = Solid("ShellHull"), Solid("GunMetal")
    shell_hull.tube(0.0093, -0.022, 0.034, (0.0, 0.0), 12)
    shell_base.tube(0.0098, -0.034, -0.022, (0.0, 0.0), 12)
    return {"ShotgunBody": body, "ShotgunPump": [pump], "ShotgunShell": [shell_hull, shell_base]}, rig


def hand(mirror, trigger_finger):
    """A hand closed round a grip that runs along the hand's Y through weaponrig.HOLE: the wrist at the
    origin, the knuckles along +Z, the back of a right hand towards +X, the palm against the grip.
    With trigger_finger the index lies forward along the trigger instead of round the grip.
    mirror: the left hand."""
    skin = Solid("Skin")
    lines = ((0.029, 0.0084), (0.0095, 0.0088), (-0.0095, 0.0085), (-0.027, 0.0076))
    for k, (y, r) in enumerate(lines):
        skin.capsule((0.012, y * 0.6, 0.006), (0.008, y, 0.07), 0.0098, 8, 2)   # the palm, bone by bone
        if k == 0 and trigger_finger:
            skin.capsule((0.006, y, 0.074), (-0.008, y + 0.004, 0.1), r, 8, 2)
            skin.capsule((-0.008, y + 0.004, 0.1), (-0.018, y + 0.002, 0.12), r * 0.9, 8, 2)
            continue
        knuckle, front, side = (0.006, y, 0.074), (-0.004, y, 0.092), (-0.03, y, 0.09)
        skin.capsule(knuckle, front, r, 8, 2)
        skin.capsule(front, side, r, 8, 2)
        skin.capsule(side, (-0.04, y, 0.068), r * 0.92, 8, 2)
    skin.capsule((0.004, 0.026, 0.008), (-0.026, 0.038, 0.04), 0.012, 8, 2)   # the thumb
    skin.capsule((-0.026, 0.038, 0.04), (-0.036, 0.042, 0.072), 0.0092, 8, 2)
    skin.block((0.005, -0.022, 0.004), (0.017, 0.022, 0.06), 0.004, "y")           # the palm's middle
    skin.capsule((0.012, 0.0, -0.012), (0.012, 0.0, 0.01), 0.02, 10, 2, 0.019)       # wrist
    if mirror:
        skin = mirrored(skin)
    return skin


def mirrored(solid):
    out = Solid(solid.material, solid.uv)
    out.positions = [(-p[0], p[1], p[2]) for p in solid.positions]
    out.normals = [(-n[0], n[1], n[2]) for n in solid.normals]
    out.uvs = list(solid.uvs)
    for i in range(0, len(solid.indices), 3):
        a, b, c = solid.indices[i:i + 3]
        out.indices += [a, c, b]
    return out


def forearm():
    """From the wrist at the origin back along -Z: bare wrist, then the sleeve with its cuff."""
    skin, sleeve = Solid("Skin"), Solid("Sleeve", 14.0)
    skin.tube(0.0265, -0.06, 0.0, (0.012, 0.0), 14, 0.021)
    sleeve.tube(0.045, -0.42, -0.055, (0.012, 0.0), 14, 0.034)
    sleeve.tube(0.038, -0.07, -0.045, (0.012, 0.0), 14, 0.037)
    return [skin, sleeve]


def gltf_model(meshes, rig):
    """A weapon's model: a root node with each mesh at its rest pivot and the named marker nodes."""
    w = Writer()
    pivots = {"Slide": rig.get("slide"), "Bolt": rig.get("bolt"), "Magazine": rig.get("magazine"),
              "Pump": rig.get("pump"), "Shell": rig.get("shell")}
    children = []
    for name, parts in meshes.items():
        index = w.mesh(name, [p.gltf() for p in parts], node=False)
        pose = pivots.get(name[len(rig["name"]):])
        where = pose[0] if pose else (0.0, 0.0, 0.0)
        children.append(w.node(name, index, (-where[0], where[1], where[2])))
    for marker, key in (("Muzzle", "muzzle"), ("Light", "light"), ("CasingEjection", "casing"),
                        ("MagazineEjection", "magazine_ejection"), ("Pivot", "pivot")):
        p = rig[key]
        children.append(w.node(marker, None, (-p[0], p[1], p[2])))
    w.node(rig["name"], None, None, children, root=True)
    w.finish()
    return w


def gltf_arms():
    w = Writer()
    children = []
    for name, parts in (("RightHand", [hand(False, True)]), ("LeftHand", [hand(True, False)]),
                        ("Forearm", forearm())):
        children.append(w.node(name, w.mesh(name, [p.gltf() for p in parts], node=False)))
    w.node("Arms", None, None, children, root=True)
    w.finish()
    return w


# The view prefabs: the weapon camera's picture of each weapon in the hands. The root carries the
# animator; "Weapon" is the model frame the clips move, "Pivot" the point the weapon's motion
# turns about; the moving parts and the arms sit below "Weapon".
MATERIALS = {"GunMetal": "GunMetal", "Polymer": "Polymer", "Furniture": "PolymerTan", "SightDot": "SightDot", "ReflexDot": "ReflexDot",
             "Wood": "GunWood", "ShellHull": "RedPaint", "Skin": "Skin", "Sleeve": "Sleeve"}
FIRST_PERSON_LAYER = 12


def rounded(values, digits=4):
    return [round(v, digits) + 0.0 for v in values]


def view_object(name, pose=None, components=(), children=()):
    node = {"name": name, "layer": FIRST_PERSON_LAYER}
    if pose:
        position, euler = pose
        if any(abs(v) > 1e-9 for v in position):
            node["position"] = rounded(position)
        if any(abs(v) > 1e-9 for v in euler):
            node["rotation"] = rounded(euler, 3)
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def mesh_components(model, mesh, parts):
    return [{"type": "MeshFilter", "fields": {"m_Mesh": {"asset": "models/%s#%s" % (model, mesh)}}},
            {"type": "MeshRenderer", "fields": {
                "m_Materials": [{"asset": "materials/%s.json" % MATERIALS[p.material]} for p in parts],
                "m_CastShadows": False, "m_ReceiveShadows": False}}]


def muzzle_light():
    return [{"type": "Light", "fields": {"m_Type": 2, "m_Color": [1, 0.78, 0.45, 1], "m_Intensity": 0, "m_Range": 6}},
            {"type": "LightEffect", "fields": {
                "m_Intensity": 2.5, "m_Range": 6, "m_Color": [1, 0.78, 0.45, 1], "m_FadeInTime": 0,
                "m_FadeOutTime": 0.08,
                "m_Pulse": {"Enabled": True, "Mode": 0, "Duration": 0.05, "Color": [1, 0.92, 0.7, 1],
                            "IntensityAmplitude": 0.5, "ColorWeight": 0.5}}}]


def view_lights():
    """The weapon camera draws only its own layer, and lights light only the cameras that draw their
    layer: the view brings a key light from above behind the left shoulder and a faint fill from
    the right, both turning with the view, so the weapon reads the same wherever the player looks."""
    key = view_object("Key Light", ((0.0, 0.0, 0.0), weaponrig.look((0.45, -0.75, 0.55))), [
        {"type": "Light", "fields": {"m_Type": 1, "m_Color": [1, 0.96, 0.9, 1], "m_Intensity": 0.9, "m_Shadows": 0}}])
    fill = view_object("Fill Light", ((0.0, 0.0, 0.0), weaponrig.look((-0.8, 0.2, 0.35))), [
        {"type": "Light", "fields": {"m_Type": 1, "m_Color": [0.8, 0.86, 1, 1], "m_Intensity": 0.3, "m_Shadows": 0}}])
    return [key, fill]


def arm(side, rig):
    wrist, arm_euler, hand_euler = weaponrig.arm_rest(rig, side)
    hand_mesh = "RightHand" if side == "right" else "LeftHand"
    name = "RightArm" if side == "right" else "LeftArm"
    return view_object(name, (wrist, arm_euler), mesh_components("Arms.gltf", "Forearm", forearm()),
                       [view_object("Hand", ((0.0, 0.0, 0.0), weaponrig.relative(arm_euler, hand_euler)),
                                    mesh_components("Arms.gltf", hand_mesh, [hand(side == "left", side == "right")]))])


def view_prefab(meshes, rig):
    model = rig["name"] + ".gltf"
    parts = []
    for mesh, solids in meshes.items():
        part = mesh[len(rig["name"]):]
        pose = rig.get(part.lower())
        parts.append(view_object(part, pose, mesh_components(model, mesh, solids)))
    markers = [view_object("Muzzle", (rig["muzzle"], (0, 0, 0))),
               view_object("Light", (rig["light"], (0, 0, 0)), muzzle_light()),
               view_object("CasingEjection", (rig["casing"], (0, 0, 0))),
               view_object("MagazineEjection", (rig["magazine_ejection"], (0, 0, 0)))]
    weapon = view_object("Weapon", rig["weapon_hip"], (), parts + markers + [arm("right", rig), arm("left", rig)])
    hip_position, hip_euler = rig["weapon_hip"]
    pivot = weaponrig.add(hip_position, weaponrig.rotate(weaponrig.quat_euler(hip_euler), rig["pivot"]))
    root = view_object(rig["name"] + "View", None, [
        {"type": "Animator", "fields": {"m_Controller": {"asset": "animators/%s.json" % rig["name"]}}}],
        [view_object("Pivot", (pivot, (0, 0, 0))), weapon] + view_lights())
    return {"kind": "prefab", "root": root}


def write_json(path, value):
    write(path, (json.dumps(value, indent=2) + "\n").encode("utf-8"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    barrel().write_gltf(os.path.join(root, "content", "models", "Barrel.gltf"))
    barrier_wall().write_gltf(os.path.join(root, "content", "models", "BarrierWall.gltf"))
    for meshes, rig in (pistol_meshes(), rifle_meshes(), shotgun_meshes()):
        gltf_model(meshes, rig).write_gltf(os.path.join(root, "content", "models", rig["name"] + ".gltf"))
        write_json(os.path.join(root, "content", "prefabs", "equipment", rig["name"] + "View.json"), view_prefab(meshes, rig))
    gltf_arms().write_gltf(os.path.join(root, "content", "models", "Arms.gltf"))
    fixture = two_parts()
    fixture.write_gltf(os.path.join(root, "tests", "fixtures", "content", "models", "TwoParts.gltf"))
    fixture.write_glb(os.path.join(root, "tests", "fixtures", "content", "models", "TwoParts.glb"))


if __name__ == "__main__":
    main()
