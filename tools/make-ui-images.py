#!/usr/bin/env python3
"""Draws the heads-up display's pictures from code and writes them as RGBA PNG files.

Run once after changing a recipe; the PNGs it writes are committed under content/textures/.
Usage: tools/make-ui-images.py [OUT_DIR]   (default: the content/textures folder of this tree)
Every picture is drawn from a fixed seed, so a rerun writes the same bytes.

- BloodVignette.png: a dark red frame, clear in the middle and thickening towards the edges,
  with blotches along the border; the blood overlay fades it in and out as a whole.
- DamageMarker.png: a short red arc bulging upwards, brightest in the middle; the hit marker
  turns it about the screen centre towards the hit.
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: a flat list of (r, g, b, a) tuples of 0 ... 255, rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def to_byte(v):
    return max(0, min(255, int(round(v * 255.0))))


def blood_vignette(size=256, seed=7):
    rng = random.Random(seed)
    # Blotches sit on the border: (u, v, radius) in fractions of the picture.
    blotches = []
    for _ in range(28):
        side = rng.randrange(4)
        t = rng.random()
        depth = rng.uniform(0.0, 0.08)
        u, v = {0: (t, depth), 1: (t, 1.0 - depth), 2: (depth, t), 3: (1.0 - depth, t)}[side]
        blotches.append((u, v, rng.uniform(0.04, 0.1)))
    pixels = []
    for y in range(size):
        for x in range(size):
            u = (x + 0.5) / size
            v = (y + 0.5) / size
            # Distance from the centre in a rounded-square metric, 0 in the middle, 1 at the edges.
            dx = abs(u - 0.5) * 2.0
            dy = abs(v - 0.5) * 2.0
            d = (dx ** 4 + dy ** 4) ** 0.25
            alpha = smoothstep(0.55, 1.05, d) * 0.95
            for bu, bv, br in blotches:
                q = math.hypot(u - bu, v - bv) / br
                if q < 1.0:
                    alpha = max(alpha, (1.0 - q * q) * 0.85)
            shade = 0.5 + 0.12 * (1.0 - d)
            pixels.append((to_byte(shade), to_byte(0.02), to_byte(0.03), to_byte(alpha)))
    return size, size, pixels


def damage_marker(width=128, height=48, samples=4):
    # An arc of a circle centred below the picture; the band fades out towards its ends.
    cx, cy = width / 2.0, height + 90.0
    inner, outer = 118.0, 134.0
    half_angle = math.radians(30.0)
    pixels = []
    for y in range(height):
        for x in range(width):
            cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    px = x + (sx + 0.5) / samples
                    py = y + (sy + 0.5) / samples
                    r = math.hypot(px - cx, py - cy)
                    a = math.atan2(px - cx, cy - py)
                    if inner <= r <= outer and abs(a) <= half_angle:
                        cover += 1.0 - (abs(a) / half_angle) ** 2
            alpha = cover / (samples * samples)
            pixels.append((to_byte(0.9), to_byte(0.08), to_byte(0.06), to_byte(alpha)))
    return width, height, pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "textures")
    os.makedirs(out, exist_ok=True)
    for name, recipe in (("BloodVignette.png", blood_vignette), ("DamageMarker.png", damage_marker)):
        width, height, pixels = recipe()
        write_png(os.path.join(out, name), width, height, pixels)
        print(f"{name}: {width}x{height}")


if __name__ == "__main__":
    main()
