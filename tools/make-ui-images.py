#!/usr/bin/env python3
"""Draws the heads-up display's pictures from code and writes them as RGBA PNG files.

Run once after changing a recipe; the PNGs it writes are committed under content/textures/.
Usage: tools/make-ui-images.py [OUT_DIR]   (default: the content/textures folder of this tree)
Every picture is drawn from a fixed seed, so a rerun writes the same bytes.

- BloodVignette.png: a dark red frame, clear in the middle and thickening towards the edges,
  with blotches along the border; the blood overlay fades it in and out as a whole.
- DamageMarker.png: a short red arc bulging upwards, brightest in the middle; the hit marker
  turns it about the screen centre towards the hit.

The touch controls and the vitals' icons are drawn from distance functions in a square frame
from -1 to 1 (y up), each edge smoothed over one pixel:
- ButtonBase.png, ButtonBasePressed.png: the round button, a dark glassy disc with a light rim,
  and its held look, lit amber; the icons sit on it as a child image.
- FireButton*.png, ThrowButton*.png: the fire button with its bullet or grenade drawn in, on a
  red disc, each with its held version (the fire button swaps the whole picture).
- Icon*.png: white pictograms with a thin dark edge, so they read over sky and sand alike: aim
  (a scope reticle), reload, jump, crouch, interact (a hand), health (a cross), stamina (a bolt).
- StickRing.png, StickKnob.png, SprintArrow.png: the floating stick's base, its knob and the
  sprint cue above it (white, tinted dim or lit by the player input).

The crosshairs are drawn piece by piece, since the display spreads the pieces apart as the aim
loosens: Crosshair<Look><Piece>.png with the looks LongGun (four ticks round a gap), Pistol (shorter
ticks and a dot), Shotgun (four arcs of a circle and a dot) and Dot (a centre only), and the pieces
Left, Right, Top, Bottom and Center. Each piece is white with a thin dark edge and centred in its
picture, so the display places the picture's centre at the piece's offset from the aim point. The
ticks narrow towards the aim point and the arcs are cut from one circle, so every piece has its own
picture.
- IconFireSafety/Semi/Burst/Auto.png: the fire-mode icons (a barred cartridge, one, three, a row
  of five over a bar); IconAmmo.png: a stack of cartridges; IconMedkit.png: a first-aid case.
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


# --- Distance functions: negative inside, in frame units. -----------------------------------------


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_ring(x, y, cx, cy, r, width):
    return abs(math.hypot(x - cx, y - cy) - r) - width * 0.5


def sd_segment(x, y, ax, ay, bx, by, r):
    """A capsule: the segment a-b thickened by r."""
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = min(max((px * dx + py * dy) / (dx * dx + dy * dy), 0.0), 1.0)
    return math.hypot(px - dx * t, py - dy * t) - r


def sd_box(x, y, cx, cy, hx, hy, rounding=0.0):
    qx = abs(x - cx) - hx + rounding
    qy = abs(y - cy) - hy + rounding
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rounding


def sd_polygon(x, y, points):
    d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
    sign = 1.0
    j = len(points) - 1
    for i in range(len(points)):
        (xi, yi), (xj, yj) = points[i], points[j]
        ex, ey, wx, wy = xj - xi, yj - yi, x - xi, y - yi
        t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
        d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
        above, below_next = y >= yi, y < yj
        cross = ex * wy - ey * wx > 0.0
        if (above and below_next and cross) or (not above and not below_next and not cross):
            sign = -sign
        j = i
    return sign * math.sqrt(d)


def sd_arc(x, y, r, width, start, end):
    """A band of radius r about the origin from angle `start` to `end` (degrees, anticlockwise,
    end > start), with round ends."""
    a = math.degrees(math.atan2(y, x))
    while a < start:
        a += 360.0
    if a <= end:
        return abs(math.hypot(x, y) - r) - width * 0.5
    ends = [(r * math.cos(math.radians(e)), r * math.sin(math.radians(e))) for e in (start, end)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width * 0.5


def union(*ds):
    return min(ds)


def cut(d, hole):
    return max(d, -hole)


def coverage(d, pixel):
    return min(max(0.5 - d / pixel, 0.0), 1.0)


def over(dst, src):
    """Straight-alpha 'source over destination' of two (r, g, b, a) float tuples."""
    sa, da = src[3], dst[3]
    a = sa + da * (1.0 - sa)
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da * (1.0 - sa)) / a for i in range(3)) + (a,)


def render(size, layers):
    """layers: (shade, scale) pairs drawn in order; shade(x, y, pixel) gives an (r, g, b, a) float
    tuple at a point of the frame, scale shrinks the frame about its centre (0.5 draws at half
    size). Returns the picture as write_png wants it."""
    pixels = []
    for row in range(size):
        for col in range(size):
            x = (col + 0.5) / size * 2.0 - 1.0
            y = 1.0 - (row + 0.5) / size * 2.0
            colour = (0.0, 0.0, 0.0, 0.0)
            for shade, scale in layers:
                colour = over(colour, shade(x / scale, y / scale, 2.0 / size / scale))
            pixels.append(tuple(to_byte(c) for c in colour))
    return size, size, pixels


# --- Pictograms: distance functions of (x, y). ---------------------------------------------------


def icon_bullet(x, y):
    casing = sd_box(x, y, 0.0, -0.3, 0.2, 0.42, 0.04)
    nose = max(sd_circle(x, y, -0.42, 0.12, 0.62), sd_circle(x, y, 0.42, 0.12, 0.62), 0.12 - y)
    rim = sd_box(x, y, 0.0, -0.66, 0.24, 0.06, 0.02)
    shape = union(casing, nose, rim)
    return cut(cut(shape, sd_box(x, y, 0.0, 0.13, 0.4, 0.025)), sd_box(x, y, 0.0, -0.575, 0.4, 0.02))


def icon_grenade(x, y):
    body = sd_circle(x, y, 0.0, -0.18, 0.46)
    grooves = union(sd_box(x, y, 0.0, -0.18, 0.6, 0.025), sd_box(x, y, 0.0, -0.18, 0.025, 0.6))
    cap = sd_box(x, y, 0.0, 0.36, 0.17, 0.1, 0.03)
    lever = sd_segment(x, y, 0.08, 0.46, 0.44, 0.12, 0.06)
    ring = sd_ring(x, y, -0.3, 0.52, 0.14, 0.07)
    return union(cut(body, grooves), cap, lever, ring)


def icon_scope(x, y):
    ring = sd_ring(x, y, 0.0, 0.0, 0.55, 0.1)
    lines = union(sd_segment(x, y, 0.0, 0.22, 0.0, 0.8, 0.05), sd_segment(x, y, 0.0, -0.22, 0.0, -0.8, 0.05),
                  sd_segment(x, y, 0.22, 0.0, 0.8, 0.0, 0.05), sd_segment(x, y, -0.22, 0.0, -0.8, 0.0, 0.05))
    return union(ring, lines, sd_circle(x, y, 0.0, 0.0, 0.08))


def icon_reload(x, y):
    arc = sd_arc(x, y, 0.5, 0.14, 95.0, 385.0)
    end = math.radians(385.0)
    px, py = 0.5 * math.cos(end), 0.5 * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # the way round the arc goes at its end
    nx, ny = math.cos(end), math.sin(end)
    head = sd_polygon(x, y, [(px + nx * 0.2, py + ny * 0.2), (px + tx * 0.32, py + ty * 0.32),
                             (px - nx * 0.2, py - ny * 0.2)])
    return union(arc, head)


def icon_jump(x, y):
    shaft = sd_segment(x, y, 0.0, -0.3, 0.0, 0.5, 0.085)
    head = union(sd_segment(x, y, 0.0, 0.58, -0.34, 0.24, 0.085), sd_segment(x, y, 0.0, 0.58, 0.34, 0.24, 0.085))
    ground = sd_segment(x, y, -0.56, -0.62, 0.56, -0.62, 0.07)
    return union(shaft, head, ground)


def icon_crouch(x, y):
    head = sd_circle(x, y, 0.2, 0.38, 0.18)
    back = sd_segment(x, y, 0.08, 0.14, -0.3, -0.2, 0.11)
    thigh = sd_segment(x, y, -0.3, -0.2, 0.22, -0.28, 0.095)
    shin = sd_segment(x, y, 0.22, -0.28, 0.02, -0.6, 0.085)
    arm = sd_segment(x, y, 0.04, 0.06, 0.36, -0.06, 0.065)
    ground = sd_segment(x, y, -0.56, -0.72, 0.56, -0.72, 0.06)
    return union(head, back, thigh, shin, arm, ground)


def icon_hand(x, y):
    palm = sd_box(x, y, 0.02, -0.32, 0.32, 0.3, 0.14)
    fingers = union(*(sd_segment(x, y, fx, -0.1, fx, top, 0.07)
                      for fx, top in ((-0.22, 0.42), (-0.05, 0.58), (0.12, 0.55), (0.28, 0.38))))
    thumb = sd_segment(x, y, -0.26, -0.36, -0.56, 0.02, 0.08)
    return union(palm, fingers, thumb)


def icon_cross(x, y):
    return union(sd_box(x, y, 0.0, 0.0, 0.24, 0.7, 0.07), sd_box(x, y, 0.0, 0.0, 0.7, 0.24, 0.07))


def icon_bolt(x, y):
    return sd_polygon(x, y, [(0.18, 0.86), (-0.5, -0.06), (-0.04, -0.06), (-0.2, -0.86), (0.5, 0.1), (0.04, 0.1)])


def icon_chevrons(x, y):
    def chevron(top):
        return union(sd_segment(x, y, 0.0, top, -0.5, top - 0.42, 0.1), sd_segment(x, y, 0.0, top, 0.5, top - 0.42, 0.1))
    return union(chevron(0.62), chevron(0.08))


def icon_cartridge(x, y, cx=0.0, cy=0.0, k=1.0):
    """A cartridge standing up, k times the size of one that fills the frame's height."""
    x, y = (x - cx) / k, (y - cy) / k
    case = sd_box(x, y, 0.0, -0.22, 0.2, 0.5, 0.03)
    nose = max(sd_circle(x, y, -0.44, 0.28, 0.64), sd_circle(x, y, 0.44, 0.28, 0.64), 0.28 - y, y - 0.92)
    rim = sd_box(x, y, 0.0, -0.76, 0.23, 0.05, 0.02)
    d = union(cut(union(case, rim), sd_box(x, y, 0.0, -0.66, 0.4, 0.025)), nose)
    return d * k


def icon_fire_safety(x, y):
    bar = sd_segment(x, y, -0.62, -0.62, 0.62, 0.62, 0.075)
    ring = sd_ring(x, y, 0.0, 0.0, 0.78, 0.13)
    return union(cut(icon_cartridge(x, y, 0.0, 0.0, 0.7), sd_segment(x, y, -0.62, -0.62, 0.62, 0.62, 0.16)), bar, ring)


def icon_fire_semi(x, y):
    return icon_cartridge(x, y, 0.0, 0.0, 0.9)


def icon_fire_burst(x, y):
    return union(*(icon_cartridge(x, y, cx, 0.0, 0.8) for cx in (-0.5, 0.0, 0.5)))


def icon_fire_auto(x, y):
    rounds = union(*(icon_cartridge(x, y, cx, 0.12, 0.62) for cx in (-0.72, -0.36, 0.0, 0.36, 0.72)))
    return union(rounds, sd_box(x, y, 0.0, -0.72, 0.88, 0.06, 0.03))


def icon_ammo(x, y):
    back = union(icon_cartridge(x, y, -0.32, 0.06, 0.78), icon_cartridge(x, y, 0.32, 0.06, 0.78))
    front = icon_cartridge(x, y, 0.0, -0.06, 0.86)
    return union(cut(back, front - 0.07), front)


def icon_medkit(x, y):
    case = sd_box(x, y, 0.0, -0.12, 0.8, 0.56, 0.12)
    handle = cut(sd_box(x, y, 0.0, 0.5, 0.3, 0.16, 0.08), sd_box(x, y, 0.0, 0.46, 0.17, 0.08, 0.03))
    cross = union(sd_box(x, y, 0.0, -0.12, 0.11, 0.36, 0.02), sd_box(x, y, 0.0, -0.12, 0.36, 0.11, 0.02))
    return union(cut(case, cross), handle)


# --- Crosshair pieces: distance functions in pixels of their picture. ------------------------------

def tick(length, inner, outer):
    """A bar along +x from its inner end (width `inner`) to its outer end (width `outer`), centred."""
    def d(x, y):
        t = min(max((x + length / 2) / length, 0.0), 1.0)
        half = (inner + (outer - inner) * t) / 2
        return max(abs(x) - length / 2, abs(y) - half)
    return d


def turned(d, quarter):
    """The piece `d` drawn pointing from the aim point to the right, turned to one side:
    0 right, 1 top, 2 left, 3 bottom."""
    def r(x, y):
        for _ in range(quarter):
            x, y = y, -x
        return d(x, y)
    return r


def arc_piece(radius, width, span):
    """An arc of a circle about a centre `radius` pixels to its left, drawn round its own middle."""
    def d(x, y):
        return sd_arc(x + radius, y, radius, width, -span / 2, span / 2)
    return d


def piece(width, height, shape, edge=1.5):
    """A white piece with a dark edge, drawn at one pixel per unit, 4 x 4 samples a pixel."""
    def recipe():
        pixels = []
        for row in range(height):
            for col in range(width):
                ink = rim = 0.0
                for sy in range(4):
                    for sx in range(4):
                        x = col + (sx + 0.5) / 4 - width / 2
                        y = height / 2 - (row + (sy + 0.5) / 4)
                        d = shape(x, y)
                        ink += 1.0 if d <= 0.0 else 0.0
                        rim += 1.0 if d <= edge else 0.0
                ink, rim = ink / 16, rim / 16
                colour = over((*EDGE, rim * 0.6), (*WHITE, ink))
                pixels.append(tuple(to_byte(c) for c in colour))
        return width, height, pixels
    return recipe


def crosshairs():
    """(file name, recipe) of every crosshair piece."""
    out = []
    sides = (("Right", 0), ("Top", 1), ("Left", 2), ("Bottom", 3))
    for look, length, inner, outer in (("LongGun", 22, 2.5, 4.0), ("Pistol", 12, 2.5, 3.5)):
        for name, quarter in sides:
            w, h = (length + 6, 12) if quarter % 2 == 0 else (12, length + 6)
            out.append(("Crosshair%s%s.png" % (look, name), piece(w, h, turned(tick(length, inner, outer), quarter))))
    for name, quarter in sides:
        w, h = (18, 48) if quarter % 2 == 0 else (48, 18)
        out.append(("CrosshairShotgun%s.png" % name, piece(w, h, turned(arc_piece(40.0, 3.0, 60.0), quarter))))
    out.append(("CrosshairPistolCenter.png", piece(10, 10, lambda x, y: math.hypot(x, y) - 2.0)))
    out.append(("CrosshairShotgunCenter.png", piece(10, 10, lambda x, y: math.hypot(x, y) - 2.0)))
    out.append(("CrosshairLongGunCenter.png", piece(8, 8, lambda x, y: math.hypot(x, y) - 1.3)))
    out.append(("CrosshairDotCenter.png", piece(14, 14, lambda x, y: math.hypot(x, y) - 3.5)))
    return out


# --- Shades: (x, y, pixel) -> colour. ------------------------------------------------------------

WHITE = (1.0, 1.0, 1.0)
EDGE = (0.02, 0.03, 0.04)


def pictogram(shape, colour=WHITE, edge=0.06):
    """A flat pictogram with a thin translucent dark edge around it."""
    def shade(x, y, pixel):
        d = shape(x, y)
        ink = coverage(d, pixel)
        rim = coverage(d - edge, pixel) * 0.45
        return over((*EDGE, rim), (*colour, ink))
    return shade


def disc(fill, top_lift, rim_colour, rim_alpha, rim_width, radius=0.95):
    """A round base: a fill lighter towards the top, with a rim just inside its edge."""
    def shade(x, y, pixel):
        d = sd_circle(x, y, 0.0, 0.0, radius)
        lift = top_lift * (0.5 + 0.5 * y)
        body = (min(fill[0] + lift, 1.0), min(fill[1] + lift, 1.0), min(fill[2] + lift, 1.0), fill[3] * coverage(d, pixel))
        rim = coverage(sd_ring(x, y, 0.0, 0.0, radius - rim_width * 0.5, rim_width), pixel) * rim_alpha
        return over(body, (*rim_colour, rim))
    return shade


BASE = disc((0.06, 0.07, 0.08, 0.55), 0.07, WHITE, 0.7, 0.045)
BASE_PRESSED = disc((0.93, 0.58, 0.12, 0.8), 0.08, WHITE, 0.95, 0.07)
FIRE_BASE = disc((0.6, 0.09, 0.06, 0.62), 0.08, (1.0, 0.86, 0.82), 0.75, 0.045)
FIRE_BASE_PRESSED = disc((0.98, 0.36, 0.12, 0.85), 0.08, WHITE, 0.95, 0.07)


def stick_ring(x, y, pixel):
    inside = (0.05, 0.06, 0.07, 0.28 * coverage(sd_circle(x, y, 0.0, 0.0, 0.95), pixel))
    rim = (*WHITE, 0.75 * coverage(sd_ring(x, y, 0.0, 0.0, 0.92, 0.05), pixel))
    inner = (*WHITE, 0.18 * coverage(sd_ring(x, y, 0.0, 0.0, 0.5, 0.018), pixel))
    ticks = union(*(sd_polygon(x, y, [(c * 0.72 - s * 0.09, s * 0.72 + c * 0.09), (c * 0.85, s * 0.85),
                                      (c * 0.72 + s * 0.09, s * 0.72 - c * 0.09)])
                    for c, s in ((1, 0), (0, 1), (-1, 0), (0, -1))))
    return over(over(over(inside, inner), rim), (*WHITE, 0.5 * coverage(ticks, pixel)))


def stick_knob(x, y, pixel):
    d = sd_circle(x, y, 0.0, 0.0, 0.9)
    shade = 0.8 + 0.14 * (0.5 + 0.5 * y)
    body = (shade, shade, shade + 0.02, 0.88 * coverage(d, pixel))
    rim = (0.35, 0.37, 0.4, 0.8 * coverage(sd_ring(x, y, 0.0, 0.0, 0.87, 0.06), pixel))
    return over(over((*EDGE, 0.35 * coverage(d - 0.07, pixel)), body), rim)


def button_with(base, icon, scale=0.56):
    size = 256
    return lambda: render(size, [(base, 1.0), (pictogram(icon), scale)])


def pictures():
    """(file name, recipe) for every picture this script draws."""
    icons = (("IconAim.png", icon_scope), ("IconReload.png", icon_reload), ("IconJump.png", icon_jump),
             ("IconCrouch.png", icon_crouch), ("IconInteract.png", icon_hand), ("IconHealth.png", icon_cross),
             ("IconStamina.png", icon_bolt), ("IconFireSafety.png", icon_fire_safety),
             ("IconFireSemi.png", icon_fire_semi), ("IconFireBurst.png", icon_fire_burst),
             ("IconFireAuto.png", icon_fire_auto), ("IconAmmo.png", icon_ammo), ("IconMedkit.png", icon_medkit))
    out = [("BloodVignette.png", blood_vignette), ("DamageMarker.png", damage_marker),
           ("ButtonBase.png", lambda: render(256, [(BASE, 1.0)])),
           ("ButtonBasePressed.png", lambda: render(256, [(BASE_PRESSED, 1.0)])),
           ("FireButton.png", button_with(FIRE_BASE, icon_bullet)),
           ("FireButtonPressed.png", button_with(FIRE_BASE_PRESSED, icon_bullet)),
           ("ThrowButton.png", button_with(FIRE_BASE, icon_grenade)),
           ("ThrowButtonPressed.png", button_with(FIRE_BASE_PRESSED, icon_grenade)),
           ("StickRing.png", lambda: render(256, [(stick_ring, 1.0)])),
           ("StickKnob.png", lambda: render(128, [(stick_knob, 1.0)])),
           ("SprintArrow.png", lambda: render(128, [(pictogram(icon_chevrons), 0.9)]))]
    out += [(name, (lambda shape: lambda: render(128, [(pictogram(shape), 0.92)]))(shape)) for name, shape in icons]
    return out + crosshairs()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "textures")
    os.makedirs(out, exist_ok=True)
    for name, recipe in pictures():
        width, height, pixels = recipe()
        write_png(os.path.join(out, name), width, height, pixels)
        print(f"{name}: {width}x{height}")


if __name__ == "__main__":
    main()
