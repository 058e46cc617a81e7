#!/usr/bin/env python3
"""Draws the map's tiling textures from code and writes them as PNG files.

Run once after changing a recipe; the PNGs it writes are committed under content/textures/.
Usage: tools/make-textures.py [OUT_DIR]   (default: the content/textures folder of this tree)
Every texture is drawn from a fixed seed, so a rerun writes the same bytes.
"""
import math
import os
import random
import struct
import sys
import zlib

SIZE = 256


def write_png(path, pixels, size=SIZE):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def value_noise(rng, cells, cells_y=None):
    """Smooth tiling noise in 0..1 over a grid of cells (across) x cells_y (down)."""
    cy = cells_y or cells
    grid = [[rng.random() for _ in range(cells)] for _ in range(cy)]

    def sample(x, y):
        fx, fy = x * cells / SIZE, y * cy / SIZE
        x0, y0 = int(fx) % cells, int(fy) % cy
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cy
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty

    return sample


def clamp(v):
    return max(0, min(255, int(v)))


def draw(shade):
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b = shade(x, y)
            pixels += [clamp(r), clamp(g), clamp(b)]
    return pixels


def concrete_tiles():
    """Light concrete in 2x2 slabs with dark joints: one repeat covers 4 m of floor."""
    rng = random.Random(11)
    coarse, fine = value_noise(rng, 8), value_noise(rng, 64)

    def shade(x, y):
        v = 190 + 30 * (coarse(x, y) - 0.5) + 24 * (fine(x, y) - 0.5) + rng.uniform(-6, 6)
        if x % 128 < 3 or y % 128 < 3:
            v *= 0.55
        return v, v, v * 0.98

    return draw(shade)


def wood_planks():
    """Planks running along U with grain and a gap between boards."""
    rng = random.Random(23)
    grain = value_noise(rng, 4, 64)
    tints = [rng.uniform(0.85, 1.1) for _ in range(4)]

    def shade(x, y):
        board = y // 64
        t = tints[board]
        ring = 0.5 + 0.5 * math.sin(y * 0.35 + grain(x, y) * 12.0 + board * 3.0)
        v = (0.78 + 0.22 * ring) * t
        if y % 64 < 3:
            v *= 0.45
        return 172 * v, 118 * v, 70 * v

    return draw(shade)


def target_rings():
    """A paper target: white and red rings with a black centre."""

    def shade(x, y):
        d = math.hypot(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5) / (SIZE / 2)
        if d < 0.12:
            return 20, 20, 20
        if d > 0.95:
            return 235, 230, 215
        return (205, 40, 35) if int(d * 6) % 2 == 0 else (240, 236, 225)

    return draw(shade)


def brushed_metal():
    """Grey metal with fine horizontal brushing and a few scratches."""
    rng = random.Random(37)
    streak = [rng.uniform(-14, 14) for _ in range(SIZE)]
    blotch = value_noise(rng, 6)

    def shade(x, y):
        v = 150 + streak[y] + 30 * (blotch(x, y) - 0.5) + rng.uniform(-5, 5)
        return v * 0.97, v, v * 1.04

    return draw(shade)


def earth():
    """Brown soil: clods in two sizes, darker damp patches and a scatter of small light pebbles."""
    rng = random.Random(41)
    clods, crumbs, damp = value_noise(rng, 8), value_noise(rng, 48), value_noise(rng, 4)
    pebbles = [(rng.randrange(SIZE), rng.randrange(SIZE), rng.uniform(1.5, 3.5), rng.uniform(0.9, 1.25)) for _ in range(45)]

    def shade(x, y):
        v = 0.8 + 0.3 * (clods(x, y) - 0.5) + 0.25 * (crumbs(x, y) - 0.5) + rng.uniform(-0.05, 0.05)
        v *= 1.0 - 0.25 * max(0.0, damp(x, y) - 0.55) / 0.45
        for px, py, radius, tint in pebbles:
            # Distances wrap, so pebbles on the border continue across the repeat.
            dx = min(abs(x - px), SIZE - abs(x - px))
            dy = min(abs(y - py), SIZE - abs(y - py))
            if dx * dx + dy * dy < radius * radius:
                return 128 * tint, 110 * tint, 88 * tint
        return 120 * v, 84 * v, 55 * v

    return draw(shade)


def polymer():
    """Dark moulded plastic with a fine stipple, for grips and furniture."""
    rng = random.Random(53)
    mottle, grain = value_noise(rng, 16), value_noise(rng, 128)

    def shade(x, y):
        v = 128 + 20 * (mottle(x, y) - 0.5) + 46 * (grain(x, y) - 0.5) + rng.uniform(-10, 10)
        return v, v, v * 1.02

    return draw(shade)


def gun_wood():
    """Oiled walnut: fine grain running along U with a darker figure, no joints."""
    rng = random.Random(59)
    figure, wobble = value_noise(rng, 3, 12), value_noise(rng, 6, 32)

    def shade(x, y):
        ring = 0.5 + 0.5 * math.sin(y * 0.6 + wobble(x, y) * 9.0 + figure(x, y) * 5.0)
        v = (0.7 + 0.3 * ring) * (0.85 + 0.3 * figure(x, y)) + rng.uniform(-0.03, 0.03)
        return 150 * v, 88 * v, 48 * v

    return draw(shade)


def fabric():
    """A plain cotton weave: alternating threads with a little fuzz, for sleeves."""
    rng = random.Random(61)
    fuzz = value_noise(rng, 32)

    def shade(x, y):
        over = (x // 4 + y // 4) % 2
        t = (x % 4 if over else y % 4) / 3.0
        thread = 0.82 + 0.18 * math.sin(math.pi * t)
        v = 200 * thread * (0.92 + 0.16 * fuzz(x, y)) + rng.uniform(-6, 6)
        return v, v, v

    return draw(shade)


RECIPES = {
    "ConcreteTiles.png": concrete_tiles,
    "WoodPlanks.png": wood_planks,
    "TargetRings.png": target_rings,
    "BrushedMetal.png": brushed_metal,
    "Earth.png": earth,
    "Polymer.png": polymer,
    "GunWood.png": gun_wood,
    "Fabric.png": fabric,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "textures")
    os.makedirs(out, exist_ok=True)
    for name, recipe in RECIPES.items():
        write_png(os.path.join(out, name), recipe())
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
