#!/usr/bin/env python3
"""Writes the terrain of the range's outskirts, content/terrains/Range.json, from code.

Run once after changing the recipe; the file it writes is committed. Its output is deterministic.
Usage: tools/make-terrain.py [OUT_FILE]   (default: content/terrains/Range.json of this tree)

The terrain is 40 x 40 m: nearly flat in its middle half (at most 0.2 m high), rolling up to
at most 1.5 m toward its edges, painted earth with a winding concrete path across it and a flat paved lane in from the middle
of its +X edge, where the range's west gate opens onto it.
Heights are fractions of the 1.5 m height, row by row along +Z; the splat map holds, per cell,
the earth weight then the concrete weight.
"""
import json
import math
import os
import sys

WIDTH = LENGTH = 40.0
TOP = 1.5
RESOLUTION = 33
SPLAT = 32
LAYERS = [
    {"m_DiffuseTexture": "textures/Earth.png", "m_Material": "materials/Earth.json"},
    {"m_DiffuseTexture": "textures/ConcreteTiles.png", "m_Material": "materials/Concrete.json"},
]
PATH_HALF_WIDTH = 1.4  # metres of full concrete either side of the path's middle
PATH_FADE = 0.5        # metres over which the concrete gives way to earth
GATE_HALF_WIDTH = 2.5  # metres either side of the +X edge's middle kept flat for the gate


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3.0 - 2.0 * t)


def height(x, z):
    """Metres above the terrain's corner at (x, z) metres from it."""
    low = 0.1 + 0.08 * math.sin(x * 0.5) * math.cos(z * 0.4)
    # 0 inside the middle half, 1 at the border, measured square-wise from the centre.
    edge = smoothstep((max(abs(x - WIDTH / 2), abs(z - LENGTH / 2)) - WIDTH / 4) / (WIDTH / 4))
    rolling = 0.95 + 0.3 * math.sin(x * 0.3 + 1.0) * math.cos(z * 0.25)
    return low + edge * (1.0 - gate_lane(x, z)) * rolling


def gate_lane(x, z):
    """1 on the flat lane that runs in from the middle of the +X edge (the range's west gate), 0 off it."""
    across = smoothstep((GATE_HALF_WIDTH + 2.0 - abs(z - LENGTH / 2)) / 2.0)
    return across * smoothstep((x - WIDTH / 2) / 4.0)


def path_middle(z):
    """The x of the path's middle where it crosses z: it winds across from the near to the far edge."""
    return WIDTH / 2 + 6.0 * math.sin(z / LENGTH * 1.5 * math.pi)


def concrete(x, z):
    d = abs(x - path_middle(z))
    # The lane from the gate is paved as far as the winding path.
    if x > WIDTH / 2:
        d = min(d, abs(z - LENGTH / 2))
    return max(0.0, min(1.0, (PATH_HALF_WIDTH + PATH_FADE - d) / PATH_FADE))


def build():
    step = WIDTH / (RESOLUTION - 1)
    heights = [[height(i * step, j * step) for i in range(RESOLUTION)] for j in range(RESOLUTION)]
    cell = WIDTH / SPLAT
    weights = []
    for j in range(SPLAT):
        row = []
        for i in range(SPLAT):
            c = concrete((i + 0.5) * cell, (j + 0.5) * cell)
            row += [1.0 - c, c]
        weights.append(row)

    flat = [h for row in heights for h in row]
    middle = [heights[j][i] for j in range(RESOLUTION) for i in range(RESOLUTION)
              if abs(i * step - WIDTH / 2) <= WIDTH / 4 and abs(j * step - LENGTH / 2) <= LENGTH / 4]
    assert max(middle) <= 0.2, max(middle)
    assert 0.0 <= min(flat) and max(flat) <= TOP, (min(flat), max(flat))
    assert sum(1 for row in weights for k in range(1, len(row), 2) if row[k] > 0.5) >= SPLAT * 2, "no path"
    return heights, weights


def number(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def write(path, heights, weights):
    def rows(table):
        return ",\n".join("      " + ", ".join(number(v) for v in row) for row in table)

    fields = [
        f'    "m_Size": [{number(WIDTH)}, {number(TOP)}, {number(LENGTH)}]',
        f'    "m_HeightmapResolution": {RESOLUTION}',
        '    "m_Heights": [\n' + rows([[h / TOP for h in row] for row in heights]) + "\n    ]",
        f'    "m_AlphamapWidth": {SPLAT}',
        f'    "m_AlphamapHeight": {SPLAT}',
        '    "m_Layers": [\n' + ",\n".join("      " + json.dumps(layer) for layer in LAYERS) + "\n    ]",
        '    "m_Alphamaps": [\n' + rows(weights) + "\n    ]",
    ]
    text = '{\n  "kind": "asset",\n  "type": "TerrainData",\n  "fields": {\n' + ",\n".join(fields) + "\n  }\n}\n"
    json.loads(text)  # stays valid JSON
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    print("wrote", path)


def main():
    default = os.path.join(os.path.dirname(__file__), "..", "content", "terrains", "Range.json")
    out = sys.argv[1] if len(sys.argv) > 1 else default
    heights, weights = build()
    write(out, heights, weights)


if __name__ == "__main__":
    main()
