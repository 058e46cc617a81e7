#!/usr/bin/env python3
"""Synthesises the game's sound set from recipes and writes it as 16-bit mono WAV files.

Run once after changing a recipe; the WAV files it writes are committed under content/sounds/.
Usage: tools/make-sounds.py [OUT_DIR]   (default: the content/sounds folder of this tree)
       tools/make-sounds.py --check [DIR]   reads the files back and checks them only
Every sound draws from its own stream seeded from its name, so a rerun writes the same bytes.
Each file is checked after writing: length, peak (no clipping), not silent, and for loops that
the end runs into the start without a jump.
"""
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats at RATE, nominally within -1 ... 1.

def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def mix(*layers):
    """Sums (start_seconds, gain, samples) layers into one buffer long enough for all."""
    end = max(n_samples(start) + len(s) for start, _, s in layers)
    out = [0.0] * end
    for start, gain, s in layers:
        o = n_samples(start) if start > 0 else 0
        for i, v in enumerate(s):
            out[o + i] += gain * v
    return out


def envelope(s, attack, decay, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay`."""
    a, h = n_samples(attack) if attack > 0 else 0, n_samples(hold) if hold > 0 else 0
    k = math.exp(-1.0 / (decay * RATE))
    out, g = [], 1.0
    for i, v in enumerate(s):
        if i < a:
            out.append(v * i / a)
        elif i < a + h:
            out.append(v)
        else:
            out.append(v * g)
            g *= k
    return out


def fade(s, fade_in=0.002, fade_out=0.01):
    """Short linear edges so no file starts or ends with a click."""
    s = list(s)
    fi, fo = min(len(s), n_samples(fade_in)), min(len(s), n_samples(fade_out))
    for i in range(fi):
        s[i] *= i / fi
    for i in range(fo):
        s[len(s) - 1 - i] *= i / fo
    return s


def lowpass(s, cutoff):
    """One-pole lowpass; `cutoff` is a number or a function of time in seconds."""
    out, y = [], 0.0
    fixed = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / RATE) if fixed else 0.0
    for i, v in enumerate(s):
        if not fixed:
            a = 1.0 - math.exp(-TAU * max(cutoff(i / RATE), 1.0) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(s, cutoff):
    low = lowpass(s, cutoff)
    return [v - l for v, l in zip(s, low)]


def biquad(s, kind, freq, q):
    """RBJ biquad: 'band' (0 dB peak) or 'low' / 'high'."""
    w = TAU * freq / RATE
    cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
    if kind == "band":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    else:
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for x in s:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def band(s, freq, q=2.0):
    return biquad(s, "band", freq, q)


def tone(seconds, freq, shape="sine", phase=0.0):
    """An oscillator; `freq` is a number or a function of time (pitch sweeps)."""
    out, p = [], phase
    for i in range(n_samples(seconds)):
        f = freq(i / RATE) if callable(freq) else freq
        if shape == "sine":
            out.append(math.sin(p))
        elif shape == "saw":
            out.append(2.0 * ((p / TAU) % 1.0) - 1.0)
        elif shape == "square":
            out.append(1.0 if (p / TAU) % 1.0 < 0.5 else -1.0)
        else:  # triangle
            x = (p / TAU) % 1.0
            out.append(4.0 * abs(x - 0.5) - 1.0)
        p += TAU * f / RATE
    return out


def fm(seconds, carrier, ratio, index, index_decay=0.2):
    """Two-operator FM: bells and chimes."""
    out = []
    for i in range(n_samples(seconds)):
        t = i / RATE
        idx = index * math.exp(-t / index_decay)
        out.append(math.sin(TAU * carrier * t + idx * math.sin(TAU * carrier * ratio * t)))
    return out


def modes(seconds, partials):
    """Decaying sines (frequency, amplitude, decay seconds): struck metal, wood, glass."""
    out = [0.0] * n_samples(seconds)
    for freq, amp, decay in partials:
        k, g, w = math.exp(-1.0 / (decay * RATE)), amp, TAU * freq / RATE
        for i in range(len(out)):
            out[i] += g * math.sin(w * i)
            g *= k
    return out


def thump(seconds, start_hz, end_hz, decay):
    """A falling sine: the body of a shot, a kick drum, a landing."""
    sweep = lambda t: end_hz + (start_hz - end_hz) * math.exp(-t / (decay * 0.5))
    return envelope(tone(seconds, sweep), 0.001, decay)


def crackle(rng, seconds, rate, length=0.002, cutoff=4000.0):
    """Sparse random clicks (debris, fire pops): `rate` clicks per second on average."""
    out = [0.0] * n_samples(seconds)
    count = int(rate * seconds)
    for _ in range(count):
        at = rng.randrange(len(out))
        amp = rng.uniform(0.2, 1.0) * (1 if rng.random() < 0.5 else -1)
        n = n_samples(length * rng.uniform(0.5, 1.5))
        for i in range(n):
            if at + i < len(out):
                out[at + i] += amp * rng.uniform(-1, 1) * math.exp(-4.0 * i / n)
    return lowpass(out, cutoff)


def bubble(seconds, start_hz, end_hz):
    sweep = lambda t: start_hz + (end_hz - start_hz) * min(t / seconds, 1.0)
    return envelope(tone(seconds, sweep), 0.002, seconds / 3)


def pluck(rng, seconds, freq, damping=0.996):
    """Karplus-Strong string: the bow's twang."""
    period = max(2, int(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(n_samples(seconds)):
        j = i % period
        v = ring[j]
        ring[j] = damping * 0.5 * (v + ring[(j + 1) % period])
        out.append(v)
    return out


def voice(rng, seconds, pitch, formants, breath=0.15, vibrato=0.0):
    """A vocal sound: a glottal pulse train at `pitch` (Hz or function of time) through formant
    band-passes (frequency, q, gain), with breath noise."""
    source, p = [], 0.0
    for i in range(n_samples(seconds)):
        t = i / RATE
        f = pitch(t) if callable(pitch) else pitch
        f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t)
        x = (p / TAU) % 1.0
        pulse = (1.0 - x) ** 3 - 0.25  # a sharp-edged, decaying pulse per period
        source.append(pulse + breath * rng.uniform(-1, 1))
        p += TAU * f / RATE
    out = [0.0] * len(source)
    for freq, q, gain in formants:
        for i, v in enumerate(band(source, freq, q)):
            out[i] += gain * v
    return out


def scale(s, gain):
    return [gain * v for v in s]


def normalize(s, peak):
    top = max(abs(v) for v in s) or 1.0
    return [v * peak / top for v in s]


def seamless(s, crossfade):
    """Makes a loop of len(s) - crossfade samples whose end runs into its start."""
    xf = n_samples(crossfade)
    n = len(s) - xf
    out = list(s[:n])
    for i in range(xf):
        w = i / xf
        out[i] = s[i] * w + s[n + i] * (1.0 - w)
    return out


# ---------------------------------------------------------------------------------------------
# Recipes. Each returns (samples, peak to normalise to); `rng` is the sound's own stream.

def gunshot(rng, crack_hz, body_s, body_cut, thump_hz, tail_s, tail_gain, length):
    crack = envelope(highpass(noise(rng, 0.02), crack_hz), 0.0005, 0.004)
    body = envelope(lowpass(noise(rng, length), lambda t: body_cut * math.exp(-t / 0.08) + 400), 0.001, body_s)
    low = thump(length, thump_hz, thump_hz * 0.4, body_s * 1.2)
    tail = envelope(lowpass(noise(rng, length), 700), 0.02, tail_s)
    return mix((0, 0.6, crack), (0, 1.0, body), (0, 0.9, low), (0, tail_gain, tail))


def pistol(rng):
    return gunshot(rng, 3000, 0.035, 6000, 160, 0.18, 0.12, 0.5), 0.95


def rifle(rng):
    return gunshot(rng, 2500, 0.06, 8000, 120, 0.3, 0.18, 0.8), 0.95


def shotgun(rng):
    return gunshot(rng, 1500, 0.12, 3500, 85, 0.45, 0.25, 1.1), 0.95


def bow_release(rng):
    twang = envelope(pluck(rng, 0.5, 98, 0.993), 0.001, 0.15)
    whoosh = envelope(band(noise(rng, 0.35), 900, 0.8), 0.05, 0.08)
    thunk = thump(0.15, 220, 90, 0.03)
    return mix((0, 0.8, twang), (0.01, 0.5, whoosh), (0, 0.6, thunk)), 0.8


def launcher(rng):
    boom = envelope(lowpass(noise(rng, 1.2), lambda t: 2500 * math.exp(-t / 0.15) + 200), 0.004, 0.2)
    low = thump(1.2, 90, 30, 0.25)
    hiss = envelope(band(noise(rng, 1.0), 2500, 1.0), 0.05, 0.35)
    return mix((0, 1.0, boom), (0, 1.0, low), (0.03, 0.35, hiss)), 0.95


def click(rng, freq, decay=0.008, ring=None):
    c = envelope(band(noise(rng, 0.06), freq, 3.0), 0.0003, decay)
    if ring:
        c = mix((0, 1.0, c), (0, 0.3, modes(0.2, ring)))
    return c


def scrape(rng, seconds, freq):
    return envelope(band(noise(rng, seconds), freq, 1.5), seconds * 0.3, seconds * 0.4)


def magazine_out(rng):
    ring = [(1900, 0.4, 0.05), (3300, 0.3, 0.03)]
    return mix((0, 1.0, click(rng, 2600, 0.01, ring)), (0.02, 0.4, scrape(rng, 0.15, 1500)),
               (0.16, 0.5, click(rng, 1200, 0.02))), 0.7


def magazine_in(rng):
    ring = [(1500, 0.5, 0.08), (2700, 0.3, 0.05), (4100, 0.2, 0.03)]
    return mix((0, 0.4, scrape(rng, 0.12, 1800)), (0.12, 1.0, click(rng, 2000, 0.015, ring)),
               (0.12, 0.6, thump(0.08, 300, 150, 0.02))), 0.75


def bolt(rng):
    ring = [(1700, 0.5, 0.06), (2900, 0.3, 0.04)]
    return mix((0, 1.0, click(rng, 2400, 0.012, ring)), (0.03, 0.5, scrape(rng, 0.12, 2200)),
               (0.2, 0.5, scrape(rng, 0.1, 2000)), (0.3, 1.0, click(rng, 2800, 0.015, ring))), 0.75


def pistol_slide(rng):
    """A slide pulled back and let go: a short scrape, then the snap home."""
    ring = [(2100, 0.5, 0.05), (3600, 0.3, 0.03)]
    return mix((0, 0.5, click(rng, 3000, 0.008)), (0.01, 0.45, scrape(rng, 0.09, 2600)),
               (0.13, 1.0, click(rng, 2300, 0.014, ring)), (0.13, 0.4, thump(0.06, 420, 200, 0.015))), 0.75


def shell_insert(rng):
    """A shell pushed past the loading gate into the tube: a plastic slide and a latch click."""
    return mix((0, 0.45, scrape(rng, 0.07, 1400)), (0.06, 1.0, click(rng, 1700, 0.012, [(2500, 0.3, 0.03)])),
               (0.06, 0.5, thump(0.05, 260, 140, 0.015))), 0.7


def shotgun_pump(rng):
    """The forend racked back and forward: two heavy slides, each ending in a clack."""
    ring = [(1300, 0.5, 0.06), (2200, 0.3, 0.04)]
    back = mix((0, 0.5, scrape(rng, 0.1, 1100)), (0.09, 1.0, click(rng, 1500, 0.016, ring)),
               (0.09, 0.6, thump(0.07, 220, 110, 0.02)))
    home = mix((0, 0.5, scrape(rng, 0.09, 1300)), (0.08, 1.0, click(rng, 1800, 0.014, ring)),
               (0.08, 0.5, thump(0.06, 260, 130, 0.018)))
    return mix((0, 1.0, back), (0.2, 1.0, home)), 0.8


def fire_mode_switch(rng):
    """A selector lever turned a notch: a small detent click with a tick before it."""
    return mix((0, 0.35, click(rng, 4200, 0.003)), (0.025, 1.0, click(rng, 3100, 0.006, [(4600, 0.3, 0.015)]))), 0.55


def casing_drop(rng):
    """A brass casing landing on hard ground and bouncing twice: bright rings, each quieter."""
    out = []
    for at, gain, pitch in ((0.0, 1.0, 1.0), (0.11, 0.5, 1.03), (0.19, 0.25, 0.98)):
        partials = [(5200 * pitch, 0.6, 0.05), (7900 * pitch, 0.35, 0.03), (3100 * pitch, 0.25, 0.07)]
        out.append((at, gain, mix((0, 0.5, click(rng, 6000, 0.002)), (0, 1.0, modes(0.15, partials)))))
    return mix(*out), 0.5


def dry_fire(rng):
    return mix((0, 1.0, click(rng, 3500, 0.006, [(4200, 0.4, 0.02)])), (0.012, 0.4, click(rng, 1800, 0.004))), 0.5


def impact(rng, surface, scale_gain=1.0, short=1.0):
    """Bullet and body hits, and the ground truth for footsteps."""
    if surface == "concrete":
        hit = envelope(lowpass(noise(rng, 0.3 * short), 3500), 0.0005, 0.03 * short)
        grit = envelope(crackle(rng, 0.3 * short, 120, 0.002, 5000), 0.01, 0.08 * short)
        return mix((0, 1.0, hit), (0.005, 0.6, grit))
    if surface == "metal":
        f = rng.uniform(0.9, 1.1)
        ring = modes(0.7 * short, [(520 * f, 0.5, 0.25 * short), (1340 * f, 0.4, 0.18 * short),
                                   (2210 * f, 0.3, 0.12 * short), (3180 * f, 0.25, 0.08 * short)])
        return mix((0, 0.8, click(rng, 4000, 0.004)), (0, 1.0, ring))
    if surface == "wood":
        f = rng.uniform(0.9, 1.1)
        knock = modes(0.25 * short, [(180 * f, 0.7, 0.05), (420 * f, 0.5, 0.035), (890 * f, 0.3, 0.02)])
        return mix((0, 1.0, knock), (0, 0.5, click(rng, 1500, 0.008)))
    if surface == "earth":
        thud = envelope(lowpass(noise(rng, 0.3 * short), 600), 0.002, 0.05 * short)
        dirt = envelope(crackle(rng, 0.3 * short, 200, 0.003, 1800), 0.01, 0.07 * short)
        return mix((0, 1.0, thud), (0, 0.5, thump(0.2 * short, 110, 60, 0.04)), (0.01, 0.5, dirt))
    if surface == "water":
        splash = envelope(band(noise(rng, 0.5 * short), 2500, 0.7), 0.004, 0.12 * short)
        bubbles = [(rng.uniform(0.03, 0.3) * short, rng.uniform(0.2, 0.5),
                    bubble(rng.uniform(0.02, 0.05), rng.uniform(400, 700), rng.uniform(900, 1600)))
                   for _ in range(int(8 * short) + 2)]
        return mix((0, 1.0, splash), *bubbles)
    # flesh
    thud = envelope(lowpass(noise(rng, 0.25), 900), 0.001, 0.04)
    squelch = envelope(band(noise(rng, 0.2), 700, 3.0), 0.01, 0.05)
    return mix((0, 1.0, thud), (0, 0.7, thump(0.15, 150, 80, 0.04)), (0.01, 0.8, squelch))


def footstep(rng, surface):
    heel = impact(rng, surface, short=0.5)
    toe = impact(rng, surface, short=0.4)
    gap = rng.uniform(0.05, 0.08)
    return mix((0, 1.0, heel), (gap, rng.uniform(0.4, 0.6), toe))


def landing(rng):
    low = thump(0.4, 90, 40, 0.08)
    body = envelope(lowpass(noise(rng, 0.4), 500), 0.002, 0.06)
    gear = envelope(crackle(rng, 0.25, 80, 0.004, 3000), 0.01, 0.06)
    return mix((0, 1.0, low), (0, 0.8, body), (0.03, 0.4, gear)), 0.8


AH = [(750, 6, 1.0), (1150, 8, 0.6), (2600, 10, 0.25)]
UH = [(550, 6, 1.0), (1000, 8, 0.5), (2400, 10, 0.2)]


def hurt(rng, pitch_from, pitch_to, seconds, formants):
    v = voice(rng, seconds, lambda t: pitch_to + (pitch_from - pitch_to) * math.exp(-t / (seconds * 0.4)),
              formants, breath=0.25)
    return envelope(v, 0.015, seconds * 0.35, hold=seconds * 0.2)


def death(rng):
    v = voice(rng, 1.4, lambda t: 80 + 90 * math.exp(-t / 0.5), AH, breath=0.35, vibrato=0.03)
    return envelope(v, 0.03, 0.45, hold=0.25), 0.85


def breathing(rng):
    """Two heavy breaths, in and out, as a loop."""
    cycle = []
    for inhale, exhale in ((0.65, 0.85), (0.6, 0.9)):
        i = envelope(band(noise(rng, inhale), 1600, 1.2), inhale * 0.6, inhale * 0.25)
        e = envelope(mix((0, 1.0, band(noise(rng, exhale), 900, 1.0)), (0, 0.5, band(noise(rng, exhale), 2400, 2.0))),
                     exhale * 0.15, exhale * 0.35)
        cycle += fade(scale(i, 0.5), 0.02, 0.05) + silence(0.05) + fade(e, 0.01, 0.1) + silence(0.1)
    return seamless(cycle + cycle[:n_samples(0.1)], 0.1), 0.6


def explosion(rng, seconds, rumble, debris):
    boom = envelope(lowpass(noise(rng, seconds), lambda t: 4000 * math.exp(-t / 0.12) + 150), 0.003, rumble)
    low = thump(seconds, 70, 25, rumble * 0.8)
    bits = envelope(crackle(rng, seconds, debris, 0.004, 3500), 0.05, seconds * 0.3)
    return mix((0, 1.0, boom), (0, 1.2, low), (0.05, 0.5, bits)), 0.97


def fire(rng):
    seconds = 3.0
    roar = lowpass(noise(rng, seconds + 0.3), lambda t: 350 + 150 * math.sin(TAU * 0.7 * t))
    wobble = [1.0 + 0.4 * math.sin(TAU * 1.3 * i / RATE) * math.sin(TAU * 0.37 * i / RATE) for i in range(len(roar))]
    roar = [r * w for r, w in zip(roar, wobble)]
    pops = crackle(rng, seconds + 0.3, 45, 0.003, 6000)
    hiss = lowpass(highpass(noise(rng, seconds + 0.3), 3000), 7000)
    return seamless(mix((0, 2.5, roar), (0, 0.8, pops), (0, 0.06, hiss)), 0.3), 0.7


def splash(rng):
    big = impact(rng, "water", short=1.8)
    body = envelope(lowpass(noise(rng, 0.8), 800), 0.005, 0.15)
    return mix((0, 1.0, big), (0, 0.5, body)), 0.85


def leak(rng):
    seconds = 2.6
    trickle = band(noise(rng, seconds + 0.2), 3000, 1.5)
    trickle = [v * (0.6 + 0.4 * math.sin(TAU * 3.1 * i / RATE)) for i, v in enumerate(trickle)]
    drips = [(t + rng.uniform(-0.05, 0.05), 0.8, bubble(0.04, 700, 1700)) for t in (0.2, 0.85, 1.45, 2.1)]
    return seamless(mix((0, 0.25, trickle), *drips)[:n_samples(seconds + 0.2)], 0.2), 0.5


def pickup_item(rng):
    a = envelope(fm(0.35, 659.3, 2.0, 1.5), 0.002, 0.12)
    b = envelope(fm(0.45, 987.8, 2.0, 1.5), 0.002, 0.18)
    return mix((0, 1.0, a), (0.08, 1.0, b)), 0.6


def pickup_ammo(rng):
    clink = modes(0.3, [(1800, 0.5, 0.06), (2650, 0.4, 0.05), (4000, 0.3, 0.03)])
    chime = envelope(fm(0.3, 523.3, 3.0, 1.0), 0.002, 0.1)
    return mix((0, 1.0, clink), (0.02, 0.3, click(rng, 2500, 0.01)), (0.06, 0.7, chime)), 0.6


def ui_click(rng):
    return envelope(tone(0.03, 2000), 0.0005, 0.005), 0.4


def ui_toggle(rng):
    return mix((0, 1.0, envelope(tone(0.03, 1500), 0.0005, 0.005)),
               (0.05, 1.0, envelope(tone(0.03, 2200), 0.0005, 0.005))), 0.4


def ui_sweep(rng, start, end):
    s = tone(0.14, lambda t: start + (end - start) * t / 0.14, "triangle")
    return envelope(s, 0.005, 0.05, hold=0.04), 0.4


def music(rng):
    """Eight bars at 120 beats a minute: pad chords, bass, an arpeggio, kick, snare and hats.
    Notes are written around a circular buffer, so tails wrap and the loop is seamless."""
    bpm, bars = 120.0, 8
    beat = 60.0 / bpm
    length = n_samples(bars * 4 * beat)
    out = [0.0] * length
    midi = lambda n: 440.0 * 2.0 ** ((n - 69) / 12.0)
    # A minor: Am F C G, Am F G E.
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62), (57, 60, 64), (53, 57, 60), (55, 59, 62),
              (52, 56, 59)]

    def put(at_seconds, samples, gain):
        o = n_samples(at_seconds) if at_seconds > 0 else 0
        for i, v in enumerate(samples):
            out[(o + i) % length] += gain * v

    kick = thump(0.35, 120, 45, 0.09)
    snare_rng = random.Random(7)
    snare = mix((0, 0.7, envelope(band(noise(snare_rng, 0.25), 1800, 0.8), 0.001, 0.06)),
                (0, 0.5, envelope(tone(0.2, 190), 0.001, 0.04)))
    hat = envelope(highpass(noise(snare_rng, 0.06), 6000), 0.0005, 0.012)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        pad = [0.0] * n_samples(4 * beat + 0.5)
        for note in chord:
            for detune in (0.997, 1.003):
                for i, v in enumerate(tone(4 * beat + 0.5, midi(note + 12) * detune, "saw")):
                    pad[i] += v
        pad = envelope(lowpass(pad, 1400), 0.25, 1.2, hold=1.2)
        put(t0, pad, 0.05)
        root = chord[0] - 12
        for step in range(8):  # eighth-note bass
            put(t0 + step * beat / 2, envelope(tone(beat / 2, midi(root), "triangle"), 0.005, 0.12), 0.28)
        for step in range(16):  # sixteenth arpeggio, up and down the chord
            order = [0, 1, 2, 1]
            note = chord[order[step % 4]] + 24
            put(t0 + step * beat / 4, envelope(fm(beat / 2, midi(note), 1.0, 1.2, 0.05), 0.002, 0.06), 0.07)
        for b in range(4):
            put(t0 + b * beat, kick, 0.55 if b % 2 == 0 else 0.35)
            if b % 2 == 1:
                put(t0 + b * beat, snare, 0.35)
            put(t0 + b * beat + beat / 2, hat, 0.12)
            put(t0 + b * beat, hat, 0.06)
    return out, 0.7


# name: (recipe, is loop, (min seconds, max seconds))
SOUNDS = {
    "PistolShot": (pistol, False, (0.2, 1.0)),
    "RifleShot": (rifle, False, (0.3, 1.2)),
    "ShotgunShot": (shotgun, False, (0.4, 1.5)),
    "BowRelease": (bow_release, False, (0.2, 0.8)),
    "LauncherShot": (launcher, False, (0.5, 1.5)),
    "MagazineOut": (magazine_out, False, (0.1, 0.5)),
    "MagazineIn": (magazine_in, False, (0.1, 0.5)),
    "BoltAction": (bolt, False, (0.2, 0.7)),
    "DryFire": (dry_fire, False, (0.02, 0.3)),
    "PistolSlide": (pistol_slide, False, (0.1, 0.4)),
    "ShellInsert": (shell_insert, False, (0.08, 0.35)),
    "ShotgunPump": (shotgun_pump, False, (0.25, 0.6)),
    "FireModeSwitch": (fire_mode_switch, False, (0.03, 0.3)),
    "CasingDrop": (casing_drop, False, (0.2, 0.5)),
    "Landing": (landing, False, (0.2, 0.6)),
    "Hurt1": (lambda r: (hurt(r, 190, 130, 0.35, UH), 0.8), False, (0.2, 0.6)),
    "Hurt2": (lambda r: (hurt(r, 240, 160, 0.42, AH), 0.8), False, (0.2, 0.7)),
    "Death": (death, False, (0.8, 2.0)),
    "BreathingLoop": (breathing, True, (2.0, 4.0)),
    "Explosion1": (lambda r: explosion(r, 2.2, 0.5, 150), False, (1.5, 3.0)),
    "Explosion2": (lambda r: explosion(r, 2.8, 0.75, 260), False, (2.0, 3.5)),
    "FireLoop": (fire, True, (2.0, 4.0)),
    "WaterSplash": (splash, False, (0.4, 1.2)),
    "WaterLeakLoop": (leak, True, (2.0, 4.0)),
    "PickupItem": (pickup_item, False, (0.3, 0.8)),
    "PickupAmmo": (pickup_ammo, False, (0.2, 0.6)),
    "UiClick": (ui_click, False, (0.01, 0.1)),
    "UiToggle": (ui_toggle, False, (0.05, 0.15)),
    "UiOpen": (lambda r: ui_sweep(r, 420, 900), False, (0.1, 0.2)),
    "UiClose": (lambda r: ui_sweep(r, 900, 420), False, (0.1, 0.2)),
    "MusicLoop": (music, True, (8.0, 16.0)),
}
for surface in ("Concrete", "Metal", "Wood", "Earth", "Water", "Flesh"):
    SOUNDS["Impact" + surface] = (lambda r, s=surface.lower(): (impact(r, s), 0.85), False, (0.1, 0.8))
for surface in ("Concrete", "Metal", "Wood", "Earth", "Water"):
    for variant in (1, 2, 3):
        SOUNDS["Footstep%s%d" % (surface, variant)] = (
            lambda r, s=surface.lower(): (footstep(r, s), r.uniform(0.45, 0.55)), False, (0.08, 0.6))


# ---------------------------------------------------------------------------------------------
# Output and checks.

def to_pcm(samples):
    return struct.pack("<%dh" % len(samples), *(int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm(samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            return None
        data = w.readframes(w.getnframes())
    return [v / 32767.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]


def check(name, samples, loop, length_range):
    """Problems with one sound, as text; empty when it is fine."""
    problems = []
    seconds = len(samples) / RATE
    peak = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    if not length_range[0] <= seconds <= length_range[1]:
        problems.append("length %.2f s outside %.2f ... %.2f" % (seconds, *length_range))
    if peak >= 0.99:
        problems.append("peak %.3f clips" % peak)
    if peak < 0.2 or rms < 0.005:
        problems.append("too quiet (peak %.3f, rms %.4f)" % (peak, rms))
    if loop:
        # The step from the last sample to the first must look like any other step.
        steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
        typical = steps[int(len(steps) * 0.999)]
        if abs(samples[0] - samples[-1]) > max(typical, 0.02):
            problems.append("loop seam jumps by %.3f" % abs(samples[0] - samples[-1]))
    else:
        if abs(samples[0]) > 0.01 or abs(samples[-1]) > 0.01:
            problems.append("starts or ends away from zero (a click)")
    return problems, seconds, peak, rms


def main(argv):
    only_check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = args[0] if args else os.path.join(here, "..", "content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    failed, total_bytes = 0, 0
    for name in sorted(SOUNDS):
        recipe, loop, length_range = SOUNDS[name]
        path = os.path.join(out_dir, name + ".wav")
        if not only_check:
            samples, peak = recipe(random.Random(zlib.crc32(name.encode())))
            samples = normalize(samples, peak)
            write_wav(path, samples if loop else fade(samples))
        samples = read_wav(path)
        if samples is None:
            print("%-22s not 16-bit mono at %d Hz" % (name, RATE))
            failed += 1
            continue
        problems, seconds, peak, rms = check(name, samples, loop, length_range)
        total_bytes += os.path.getsize(path)
        print("%-22s %6.2f s  peak %.2f  rms %.3f%s  %s" % (name, seconds, peak, rms, "  loop" if loop else "",
                                                           "; ".join(problems) or "ok"))
        failed += bool(problems)
    print("%d sounds, %.2f MB%s" % (len(SOUNDS), total_bytes / 1e6, ", %d with problems" % failed if failed else ""))
    return 1 if failed or total_bytes > 3_000_000 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
