#!/usr/bin/env python3
"""Writes the first-person weapons' animation clips and animator controllers from keyframe recipes.

Run once after changing a recipe; the files it writes are committed:
  content/animations/<Weapon>/<Clip>.json   keyframed clips of the view's transforms
  content/animators/<Weapon>.json           the state machine the equipment drives, listing them
Usage: tools/make-animations.py [ROOT]   (default: this tree)

The rest poses come from tools/weaponrig.py, as the view prefabs do (tools/make-models.py). Keys are
(time, value) pairs per transform; each component becomes a curve whose tangents run smoothly
through the keys and lie flat at turning points and at the ends, so no pose overshoots a key. A
looping clip's first and last keys meet with one slope. Output is deterministic.
"""
import json
import os
import sys

import weaponrig
from weaponrig import add

WEAPON = "Weapon"


def part(name):
    return WEAPON + "/" + name


# --- Curves -----------------------------------------------------------------------------------------

def tangents(times, values, loop):
    n = len(times)
    slopes = [0.0] * n
    for i in range(n):
        if 0 < i < n - 1:
            before, after = values[i - 1], values[i + 1]
            span = times[i + 1] - times[i - 1]
        elif loop and n > 2:
            before, after = values[n - 2], values[1]
            span = (times[n - 1] - times[n - 2]) + (times[1] - times[0])
        else:
            continue
        v = values[i]
        if (v - before) * (after - v) <= 0.0:
            continue  # a turning point: flat
        slopes[i] = (after - before) / span
    return slopes


def curve(times, values, loop):
    if all(abs(v - values[0]) < 1e-7 for v in values):
        return [[0, round(values[0], 5) + 0.0]]
    slopes = tangents(times, values, loop)
    return [[round(t, 4) + 0.0, round(v, 5) + 0.0, round(s, 4) + 0.0, round(s, 4) + 0.0]
            for t, v, s in zip(times, values, slopes)]


def clip(length, tracks, loop=False):
    """tracks: {path: {"position": [(t, xyz)], "rotation": [(t, euler)]}} -> an AnimationClip asset."""
    curves = []
    for path in sorted(tracks):
        entry = {"m_Path": path}
        for prop, field in (("position", "m_Position"), ("rotation", "m_Rotation")):
            keys = tracks[path].get(prop)
            if not keys:
                continue
            times = [k[0] for k in keys]
            assert times == sorted(times) and times[0] == 0.0 and abs(times[-1] - length) < 1e-6, (path, times)
            for axis, label in enumerate("XYZ"):
                entry[field + label] = curve(times, [k[1][axis] for k in keys], loop)
        curves.append(entry)
    return {"kind": "asset", "type": "AnimationClip", "fields": {"m_Length": length, "m_Curves": curves}}


def offset(pose, dp=(0.0, 0.0, 0.0), de=(0.0, 0.0, 0.0)):
    """A pose moved by dp and turned by de (degrees added to its Euler angles)."""
    return add(pose[0], dp), add(pose[1], de)


def track(keys):
    """(t, pose) keys -> a track that moves position and rotation."""
    return {"position": [(t, p[0]) for t, p in keys], "rotation": [(t, p[1]) for t, p in keys]}


def moves(keys):
    """(t, position) keys -> a track that moves position only."""
    return {"position": list(keys)}


def along(pose, distance):
    """A part's pose pushed `distance` along its own -Y (a magazine leaving its well)."""
    q = weaponrig.quat_euler(pose[1])
    return add(pose[0], weaponrig.rotate(q, (0.0, -distance, 0.0))), pose[1]


def arm_pose(rig, side):
    wrist, arm_euler, _ = weaponrig.arm_rest(rig, side)
    return wrist, arm_euler


# --- Clips every weapon has ----------------------------------------------------------------------

def idle(pose, length, amount):
    """Breathing: a slow figure of small moves and turns about the pose."""
    a = amount
    keys = [(0.0, offset(pose)),
            (length * 0.25, offset(pose, (0.0008 * a, 0.0016 * a, 0.0), (-0.35 * a, 0.12 * a, 0.25 * a))),
            (length * 0.5, offset(pose, (0.0, 0.0, 0.0005 * a), (0.0, 0.0, 0.0))),
            (length * 0.75, offset(pose, (-0.0008 * a, -0.0012 * a, 0.0), (0.3 * a, -0.12 * a, -0.2 * a))),
            (length, offset(pose))]
    return {WEAPON: track(keys)}


def equip(rig, length):
    hip = rig["weapon_hip"]
    low = offset(hip, (0.03, -0.26, -0.06), (38.0, -12.0, 22.0))
    keys = [(0.0, low), (length * 0.7, offset(hip, (0.0, 0.005, 0.0), (-2.5, 0.0, -1.0))), (length, hip)]
    return {WEAPON: track(keys)}


def unequip(rig, length):
    hip = rig["weapon_hip"]
    keys = [(0.0, hip), (length * 0.2, offset(hip, (0.0, 0.004, -0.005), (-2.0, 0.0, 0.0))),
            (length, offset(hip, (0.04, -0.3, -0.07), (42.0, -15.0, 26.0)))]
    return {WEAPON: track(keys)}


def fire(pose, length, kick, climb, side=0.0):
    """Kicked back by `kick` metres and up by `climb` degrees at once, then settling."""
    keys = [(0.0, pose),
            (length * 0.14, offset(pose, (0.0, kick * 0.18, -kick), (-climb, side * climb * 0.25, side * climb * 0.3))),
            (length * 0.45, offset(pose, (0.0, kick * 0.05, -kick * 0.15), (-climb * 0.2, 0.0, 0.0))),
            (length, pose)]
    return {WEAPON: track(keys)}


def dry_fire(pose, length):
    keys = [(0.0, pose), (length * 0.25, offset(pose, (0.0, 0.0, -0.004), (-1.2, 0.0, 0.0))), (length, pose)]
    return {WEAPON: track(keys)}


def slide_cycle(rest, length, travel, back_at, home_at):
    back = add(rest[0], (0.0, 0.0, -travel))
    return moves([(0.0, rest[0]), (back_at, back), (home_at, rest[0]), (length, rest[0])])


# --- Weapons ---------------------------------------------------------------------------------------

def magazine_reload(rig, length, tilt, mag_out, mag_gone, mag_back, mag_in, hand_at_mag, hand_low, hand_slap,
                    hand_home, extra=None):
    """The weapon tilts, the magazine drops out of its well and a new one comes up with the left
    hand and clicks in; `extra` adds keys after the magazine (the slide or bolt)."""
    hip = rig["weapon_hip"]
    mag = rig["magazine"]
    arm = arm_pose(rig, "left")
    grab = offset(along(mag, 0.06), (-0.004, -0.02, 0.0), (0.0, 0.0, 0.0))
    grab = (grab[0], arm[1])
    low = offset(grab, (-0.06, -0.28, -0.1), (25.0, 0.0, 0.0))
    weapon_keys = [(0.0, hip), (tilt[0], offset(hip, *tilt[1])), (mag_in - 0.05, offset(hip, *tilt[1])),
                   (mag_in, offset(hip, tilt[1][0], add(tilt[1][1], (-2.0, 0.0, 0.0)))),
                   (mag_in + 0.12, offset(hip, *tilt[1]))]
    weapon_keys += (extra or {}).get("weapon", [])
    weapon_keys += [(length - 0.35, offset(hip, (0.0, 0.002, 0.0), (-1.0, 0.0, 0.0))), (length, hip)]
    arm_keys = [(0.0, arm), (hand_at_mag, grab), (mag_gone, low), (mag_back - 0.15, low),
                (mag_in - 0.05, offset(grab, (0.0, -0.02, 0.0))), (mag_in, grab),
                (hand_slap, offset(grab, (0.0, 0.012, 0.0)))]
    arm_keys += (extra or {}).get("arm", [])
    arm_keys += [(hand_home, arm), (length, arm)]
    far = along(mag, 0.3)
    near = along(mag, 0.09)
    mag_keys = [(0.0, mag), (hand_at_mag + 0.02, mag), (mag_out, along(mag, 0.05)), (mag_gone, far),
                (mag_back - 0.15, far), (mag_back, near), (mag_in - 0.05, along(mag, 0.012)), (mag_in, mag),
                (length, mag)]
    tracks = {WEAPON: track(weapon_keys), part("LeftArm"): track(arm_keys), part("Magazine"): track(mag_keys)}
    return tracks


def pistol_clips():
    rig = weaponrig.PISTOL
    hip, aim = rig["weapon_hip"], rig["weapon_aim"]
    slide = rig["slide"]
    tilt = (0.28, ((-0.025, 0.03, -0.01), (-12.0, 10.0, -32.0)))
    clips = {
        "PistolIdle": (idle(hip, 4.0, 1.0), True),
        "PistolAimIdle": (idle(aim, 4.0, 0.25), True),
        "PistolEquip": (equip(rig, 0.6), False),
        "PistolUnequip": (unequip(rig, 0.6), False),
        "PistolDryFire": (dry_fire(hip, 0.2), False),
        "PistolAimDryFire": (dry_fire(aim, 0.2), False),
    }
    for name, pose, kick, climb, side in (("PistolFire", hip, 0.032, 9.0, 0.0), ("PistolFire2", hip, 0.03, 8.0, 1.0),
                                          ("PistolAimFire", aim, 0.018, 4.5, 0.0),
                                          ("PistolAimFire2", aim, 0.017, 4.0, -1.0)):
        tracks = fire(pose, 0.28, kick, climb, side)
        tracks[part("Slide")] = slide_cycle(slide, 0.28, 0.03, 0.025, 0.075)
        clips[name] = (tracks, False)
    clips["PistolReload"] = (magazine_reload(rig, 1.8, tilt, 0.36, 0.5, 0.95, 1.2, 0.3, 0.5, 1.3, 1.6), False)
    # The empty reload: the slide is held back from the start and let go at the end.
    back = add(slide[0], (0.0, 0.0, -0.03))
    empty = magazine_reload(rig, 2.2, tilt, 0.36, 0.5, 0.95, 1.2, 0.3, 0.5, 1.3, 1.95, {
        "arm": [(1.5, (add(arm_pose(rig, "left")[0], (-0.01, 0.1, -0.02)), arm_pose(rig, "left")[1])),
                (1.62, (add(arm_pose(rig, "left")[0], (-0.01, 0.1, -0.05)), arm_pose(rig, "left")[1]))]})
    empty[part("Slide")] = moves([(0.0, back), (1.6, back), (1.64, slide[0]), (2.2, slide[0])])
    clips["PistolEmptyReload"] = (empty, False)
    return rig, clips


def rifle_clips():
    rig = weaponrig.RIFLE
    hip, aim = rig["weapon_hip"], rig["weapon_aim"]
    tilt = (0.35, ((-0.03, 0.025, -0.02), (-6.0, 9.0, -26.0)))
    clips = {
        "RifleIdle": (idle(hip, 4.0, 1.0), True),
        "RifleAimIdle": (idle(aim, 4.0, 0.25), True),
        "RifleEquip": (equip(rig, 0.6), False),
        "RifleUnequip": (unequip(rig, 0.6), False),
        "RifleDryFire": (dry_fire(hip, 0.2), False),
        "RifleAimDryFire": (dry_fire(aim, 0.2), False),
        "RifleFire": (fire(hip, 0.2, 0.022, 3.5), False),
        "RifleFire2": (fire(hip, 0.2, 0.021, 3.2, 1.0), False),
        "RifleAimFire": (fire(aim, 0.2, 0.012, 1.8), False),
        "RifleAimFire2": (fire(aim, 0.2, 0.012, 1.6, -1.0), False),
        "RifleReload": (magazine_reload(rig, 2.5, tilt, 0.5, 0.7, 1.35, 1.6, 0.42, 0.7, 1.72, 2.15), False),
    }
    # The empty reload: after the magazine, the left hand pulls the bolt back and lets it go.
    bolt = rig["bolt"]
    arm = arm_pose(rig, "left")
    on_bolt = (add(bolt[0], (-0.07, -0.02, -0.02)), weaponrig.look((0.35, 0.5, 1.0), (0.0, 1.0, 0.0)))
    pulled = (add(on_bolt[0], (0.0, 0.0, -0.075)), on_bolt[1])
    empty = magazine_reload(rig, 3.0, tilt, 0.5, 0.7, 1.35, 1.6, 0.42, 0.7, 1.72, 2.65, {
        "weapon": [(2.0, offset(hip, (-0.02, 0.02, -0.01), (-4.0, 6.0, -12.0))),
                   (2.28, offset(hip, (-0.02, 0.024, -0.015), (-5.0, 6.0, -12.0)))],
        "arm": [(2.0, on_bolt), (2.2, pulled), (2.3, offset(pulled, (-0.03, -0.02, 0.0)))]})
    empty[part("Bolt")] = moves([(0.0, bolt[0]), (2.0, bolt[0]), (2.2, add(bolt[0], (0.0, 0.0, -0.075))),
                                 (2.24, bolt[0]), (3.0, bolt[0])])
    clips["RifleEmptyReload"] = (empty, False)
    return rig, clips


def shotgun_clips():
    rig = weaponrig.SHOTGUN
    hip, aim = rig["weapon_hip"], rig["weapon_aim"]
    pump, shell = rig["pump"], rig["shell"]
    arm = arm_pose(rig, "left")
    clips = {
        "ShotgunIdle": (idle(hip, 4.0, 1.0), True),
        "ShotgunAimIdle": (idle(aim, 4.0, 0.25), True),
        "ShotgunEquip": (equip(rig, 0.6), False),
        "ShotgunUnequip": (unequip(rig, 0.6), False),
        "ShotgunDryFire": (dry_fire(hip, 0.2), False),
        "ShotgunAimDryFire": (dry_fire(aim, 0.2), False),
    }

    def pumped(pose, kick, climb, side, tilt):
        tracks = fire(pose, 0.9, kick, climb, side)
        keys = tracks[WEAPON]
        # Settle, then work the pump with a little roll towards the left hand.
        keys["position"] = [k for k in keys["position"] if k[0] < 0.5]
        keys["rotation"] = [k for k in keys["rotation"] if k[0] < 0.5]
        for t, (dp, de) in ((0.52, ((0.0, 0.0, -0.004), (0.0, 0.0, tilt))), (0.68, ((0.0, 0.0, -0.002), (0.0, 0.0, tilt))),
                            (0.9, ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0)))):
            p, e = offset(pose, dp, de)
            keys["position"].append((t, p))
            keys["rotation"].append((t, e))
        tracks[part("Pump")] = moves([(0.0, pump[0]), (0.4, pump[0]), (0.54, add(pump[0], (0.0, 0.0, -0.085))),
                                      (0.7, pump[0]), (0.9, pump[0])])
        tracks[part("LeftArm")] = track([(0.0, arm), (0.4, arm), (0.54, offset(arm, (0.0, 0.0, -0.085))), (0.7, arm),
                                         (0.9, arm)])
        return tracks

    clips["ShotgunFire"] = (pumped(hip, 0.06, 13.0, 0.0, 6.0), False)
    clips["ShotgunFire2"] = (pumped(hip, 0.058, 12.0, 1.0, 6.0), False)
    clips["ShotgunAimFire"] = (pumped(aim, 0.035, 7.0, 0.0, 3.0), False)
    clips["ShotgunAimFire2"] = (pumped(aim, 0.034, 6.5, -1.0, 3.0), False)

    # Loading: the weapon rolls its loading port towards the left hand, which fetches a shell from
    # below, pushes it in and goes for the next.
    loading = offset(hip, (-0.06, 0.07, 0.02), (-14.0, 10.0, 72.0))
    port = (add(shell[0], (0.0, -0.032, -0.012)), shell[1])
    below = (add(shell[0], (-0.02, -0.24, -0.05)), shell[1])
    hand_at = lambda s: ((add(s[0], (-0.025, -0.03, -0.035)), weaponrig.look((0.5, 0.6, 1.0), (0.0, 0.0, 1.0))))
    hand_below = hand_at(below)
    clips["ShotgunStartReload"] = ({WEAPON: track([(0.0, hip), (0.4, loading), (0.5, loading)]),
                                    part("LeftArm"): track([(0.0, arm), (0.2, offset(arm, (0.0, -0.05, -0.04))),
                                                            (0.5, hand_below)])}, False)
    pushed = (add(shell[0], (0.0, 0.0, 0.03)), shell[1])
    clips["ShotgunReload"] = ({
        WEAPON: track([(0.0, loading), (0.3, loading), (0.36, offset(loading, (0.0, 0.004, 0.0), (-1.5, 0.0, 0.0))),
                       (0.6, loading)]),
        part("LeftArm"): track([(0.0, hand_below), (0.2, hand_at(port)), (0.34, hand_at(pushed)),
                                (0.6, hand_below)]),
        part("Shell"): track([(0.0, below), (0.2, port), (0.34, pushed), (0.36, shell), (0.6, shell)])}, False)
    clips["ShotgunEndReload"] = ({WEAPON: track([(0.0, loading), (0.4, hip)]),
                                  part("LeftArm"): track([(0.0, hand_below), (0.28, offset(arm, (0.0, -0.03, -0.03))),
                                                          (0.4, arm)])}, False)
    return rig, clips


# --- Controllers -----------------------------------------------------------------------------------

TRIGGERS = ("Equip", "Unequip", "Fire", "Reload", "Empty Reload", "Start Reload", "End Reload")
SPEEDS = ("Equip Speed", "Unequip Speed", "Fire Speed", "Reload Speed", "Empty Reload Speed")

TRIGGER, FLOAT, INT = 3, 0, 1
IF, GREATER, EQUALS = 0, 2, 4


def when(parameter, mode=IF, threshold=None):
    c = {"m_Parameter": parameter, "m_Mode": mode}
    if threshold is not None:
        c["m_Threshold"] = threshold
    return c


def from_any(to, conditions, duration):
    return {"m_FromAnyState": True, "m_To": to, "m_Conditions": conditions, "m_Duration": duration}


def after(state, to, duration, exit_time=1.0):
    return {"m_From": state, "m_To": to, "m_HasExitTime": True, "m_ExitTime": exit_time, "m_Duration": duration}


def controller(prefix, clips, progressive):
    parameters = [{"m_Name": t, "m_Type": TRIGGER} for t in TRIGGERS]
    parameters += [{"m_Name": s, "m_Type": FLOAT, "m_DefaultFloat": 1} for s in SPEEDS]
    parameters += [{"m_Name": "Fire Index", "m_Type": FLOAT}, {"m_Name": "Idle Index", "m_Type": INT, "m_DefaultInt": 1}]

    def state(name, clip, speed=None, loop=False):
        s = {"m_Name": name, "m_Clip": prefix + clip}
        if loop:
            s["m_Loop"] = True
        if speed:
            s["m_SpeedParameter"] = speed
        return s

    states = [state("Equip", "Equip", "Equip Speed"), state("Unequip", "Unequip", "Unequip Speed"),
              state("Idle", "Idle", loop=True), state("Aim Idle", "AimIdle", loop=True),
              state("Fire", "Fire", "Fire Speed"), state("Aim Fire", "AimFire", "Fire Speed"),
              state("Fire 2", "Fire2", "Fire Speed"), state("Aim Fire 2", "AimFire2", "Fire Speed"),
              state("Dry Fire", "DryFire", "Fire Speed"), state("Aim Dry Fire", "AimDryFire", "Fire Speed")]
    if progressive:
        states += [state("Start Reload", "StartReload", "Reload Speed"), state("Reload", "Reload", "Reload Speed"),
                   state("End Reload", "EndReload", "Reload Speed")]
    else:
        states += [state("Reload", "Reload", "Reload Speed"), state("Empty Reload", "EmptyReload", "Empty Reload Speed")]

    aiming = when("Idle Index", EQUALS, 0)
    # Any-state transitions are tried in this order; the first whose conditions hold is taken.
    transitions = [from_any("Unequip", [when("Unequip")], 0.1), from_any("Equip", [when("Equip")], 0.05)]
    if progressive:
        transitions += [from_any("Start Reload", [when("Start Reload")], 0.15),
                        from_any("Reload", [when("Reload")], 0.05), from_any("End Reload", [when("End Reload")], 0.1)]
    else:
        transitions += [from_any("Empty Reload", [when("Empty Reload")], 0.15),
                        from_any("Reload", [when("Reload")], 0.15)]
    transitions += [from_any("Aim Dry Fire", [when("Fire"), when("Fire Index", GREATER, 3.5), aiming], 0.04),
                    from_any("Dry Fire", [when("Fire"), when("Fire Index", GREATER, 3.5)], 0.04),
                    from_any("Aim Fire 2", [when("Fire"), when("Fire Index", GREATER, 2.5)], 0.05),
                    from_any("Fire 2", [when("Fire"), when("Fire Index", GREATER, 1.5)], 0.05),
                    from_any("Aim Fire", [when("Fire"), when("Fire Index", GREATER, 0.5)], 0.05),
                    from_any("Fire", [when("Fire")], 0.05)]
    transitions += [after("Equip", "Idle", 0.0),
                    {"m_From": "Idle", "m_To": "Aim Idle", "m_Conditions": [aiming], "m_Duration": 0.18},
                    {"m_From": "Aim Idle", "m_To": "Idle", "m_Conditions": [when("Idle Index", EQUALS, 1)],
                     "m_Duration": 0.18},
                    after("Fire", "Idle", 0.08), after("Fire 2", "Idle", 0.08), after("Dry Fire", "Idle", 0.06),
                    after("Aim Fire", "Aim Idle", 0.08), after("Aim Fire 2", "Aim Idle", 0.08),
                    after("Aim Dry Fire", "Aim Idle", 0.06)]
    if progressive:
        # The loop holds its last pose until the next shell or the end; should neither come, the
        # reload ends by itself.
        transitions += [after("Start Reload", "End Reload", 0.1, 3.0), after("Reload", "End Reload", 0.1, 2.0),
                        after("End Reload", "Idle", 0.1)]
    else:
        transitions += [after("Reload", "Idle", 0.15), after("Empty Reload", "Idle", 0.15)]
    return {"kind": "asset", "type": "RuntimeAnimatorController", "fields": {
        "m_Parameters": parameters,
        "m_Layers": [{"m_Name": "Base Layer", "m_DefaultState": "Equip", "m_States": states,
                      "m_Transitions": transitions}],
        "m_Clips": [{"asset": "animations/%s/%s.json" % (clips["folder"], name)} for name in clips["names"]]}}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write((json.dumps(value, indent=1) + "\n").encode("utf-8"))
    print("wrote", path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for (rig, clips), prefix, progressive in ((pistol_clips(), "Pistol", False), (rifle_clips(), "Rifle", False),
                                               (shotgun_clips(), "Shotgun", True)):
        folder = rig["name"]
        for name in sorted(clips):
            tracks, loop = clips[name]
            length = max(k[0] for t in tracks.values() for keys in t.values() for k in keys)
            write(os.path.join(root, "content", "animations", folder, name + ".json"), clip(length, tracks, loop))
        write(os.path.join(root, "content", "animators", folder + ".json"),
              controller(prefix, {"folder": folder, "names": sorted(clips)}, progressive))


if __name__ == "__main__":
    main()
