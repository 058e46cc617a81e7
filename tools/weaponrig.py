"""The first-person weapons' rigs, shared by tools/make-models.py (meshes and view prefabs) and
tools/make-animations.py (clips and controllers), so a part's rest pose and its keyframes agree.

Everything here is in the engine's frame: left-handed, X right, Y up, Z forward, metres, Euler
angles in degrees applied z, then x, then y (a positive x turns the front down, a positive y turns
it right, a positive z rolls the top to the right). A weapon's model frame has its origin where the
firing hand grips it, the bore along +Z. The view's "Weapon" node places that frame in the weapon
camera's space: hip is the rest pose, lower right of the screen; aim puts the sights on the view
axis. Each moving part (slide, bolt, magazine, pump, shell, the left arm) has its rest pose in the
model frame here.
"""
import math


# --- Rotations (quaternions as (x, y, z, w), the engine's conventions) ---------------------------

def quat_axis(axis, degrees):
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz)


def quat_euler(e):
    """Euler degrees (x, y, z) applied z, then x, then y."""
    return quat_mul(quat_axis((0, 1, 0), e[1]), quat_mul(quat_axis((1, 0, 0), e[0]), quat_axis((0, 0, 1), e[2])))


def rotate(q, v):
    x, y, z, w = q
    tx = 2 * (y * v[2] - z * v[1])
    ty = 2 * (z * v[0] - x * v[2])
    tz = 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + y * tz - z * ty, v[1] + w * ty + z * tx - x * tz, v[2] + w * tz + x * ty - y * tx)


def euler_of(q):
    """Euler degrees of a rotation, each in -180 ... 180 (the inverse of quat_euler)."""
    x, y, z, w = q
    m02, m22 = 2 * (x * z + w * y), 1 - 2 * (x * x + y * y)
    m12 = 2 * (y * z - w * x)
    m10, m11 = 2 * (x * y + w * z), 1 - 2 * (x * x + z * z)
    ex = math.atan2(-m12, math.sqrt(m02 * m02 + m22 * m22))
    return (math.degrees(ex), math.degrees(math.atan2(m02, m22)), math.degrees(math.atan2(m10, m11)))


def normalized(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def look(forward, up=(0.0, 1.0, 0.0)):
    """Euler degrees of the rotation that turns +Z along `forward` with +Y as close to `up` as can be."""
    f = normalized(forward)
    r = normalized(cross(up, f))
    u = cross(f, r)
    # Columns right, up, forward of R = Ry Rx Rz.
    m02, m12, m22 = f
    m10, m11 = r[1], u[1]
    ex = math.atan2(-m12, math.sqrt(m02 * m02 + m22 * m22))
    return (math.degrees(ex), math.degrees(math.atan2(m02, m22)), math.degrees(math.atan2(m10, m11)))


def frame(y_axis, z_hint):
    """Euler degrees of the rotation whose +Y is `y_axis` and whose +Z is as close to `z_hint` as can be."""
    y = normalized(y_axis)
    d = sum(a * b for a, b in zip(z_hint, y))
    z = normalized(tuple(zh - d * yc for zh, yc in zip(z_hint, y)))
    return look(z, y)


def quat_inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def relative(parent_euler, child_euler):
    """Euler degrees of a child's local rotation that gives it `child_euler` under `parent_euler`."""
    return euler_of(quat_mul(quat_inverse(quat_euler(parent_euler)), quat_euler(child_euler)))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def scaled(v, k):
    return tuple(x * k for x in v)


HOLE = (-0.017, 0.0, 0.052)  # where a grip passes through a right fist, in the hand's frame


def arm_rest(rig, side):
    """The wrist and the forearm's and hand's rotations (in the model frame) of an arm whose fist
    closes round the rig's grip point."""
    grip_point, forward, up = rig[side + "_arm"]
    grip, knuckles = rig[side + "_hand"]
    hand_euler = frame(grip, knuckles)
    hole = HOLE if side == "right" else (-HOLE[0], HOLE[1], HOLE[2])
    wrist = tuple(g - h for g, h in zip(grip_point, rotate(quat_euler(hand_euler), hole)))
    return wrist, look(forward, up), hand_euler


# --- Rigs ------------------------------------------------------------------------------------------
#
# Poses are (position, euler). "weapon_hip" and "weapon_aim" place the model frame in camera space;
# the parts' poses are in the model frame. An arm is (grip point, forward, up): the fist closes round
# the grip point, the forearm runs back from the wrist against `forward`, turned so its up is near
# `up`. A hand is (grip, knuckles): the
# axis through the closed fist, from the little finger to the index, and the way from the wrist
# to the knuckles.

GRIP_UP = (0.0, 0.96, 0.27)  # along a pistol grip, bottom to top (it leans back)

PISTOL = {
    "name": "Pistol",
    "weapon_hip": ((0.14, -0.1, 0.36), (1.0, -8.0, -5.0)),
    "weapon_aim": ((0.0, -0.0566, 0.3), (0.0, 0.0, 0.0)),
    "slide": ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0)),
    "magazine": ((0.0, -0.004, -0.033), (14.0, 0.0, 0.0)),
    "muzzle": (0.0, 0.035, 0.107),
    "light": (0.0, 0.035, 0.13),
    "casing": (0.014, 0.05, 0.02),
    "magazine_ejection": (0.0, -0.11, -0.06),
    "pivot": (0.0, -0.02, -0.03),
    "right_arm": ((0.0, -0.03, -0.041), (-0.3, 0.35, 1.0), GRIP_UP),
    "right_hand": (GRIP_UP, (0.0, -0.25, 1.0)),
    "left_arm": ((-0.01, -0.062, -0.022), (0.45, 0.3, 1.0), GRIP_UP),
    "left_hand": (GRIP_UP, (0.3, -0.25, 1.0)),
}

RIFLE = {
    "name": "AssaultRifle",
    "weapon_hip": ((0.15, -0.14, 0.36), (0.0, -4.0, -5.0)),
    "weapon_aim": ((0.0, -0.099, 0.13), (0.0, 0.0, 0.0)),
    "bolt": ((0.0, 0.052, -0.02), (0.0, 0.0, 0.0)),
    "magazine": ((0.0, -0.006, 0.07), (-6.0, 0.0, 0.0)),
    "muzzle": (0.0, 0.045, 0.6),
    "light": (0.0, 0.045, 0.63),
    "casing": (0.02, 0.055, 0.05),
    "magazine_ejection": (0.0, -0.09, 0.075),
    "pivot": (0.0, -0.02, -0.02),
    "right_arm": ((0.0, -0.04, -0.038), (-0.3, 0.35, 1.0), (0.0, 0.94, 0.34)),
    "right_hand": ((0.0, 0.94, 0.34), (0.0, -0.3, 1.0)),
    "left_arm": ((0.0, 0.038, 0.3), (0.5, 0.35, 1.0), (0.0, 1.0, 0.0)),
    "left_hand": ((0.0, 0.0, 1.0), (1.0, 0.35, 0.0)),
}

SHOTGUN = {
    "name": "Shotgun",
    "weapon_hip": ((0.15, -0.14, 0.36), (0.0, -4.0, -5.0)),
    "weapon_aim": ((0.0, -0.0625, 0.2), (0.0, 0.0, 0.0)),
    "pump": ((0.0, 0.008, 0.29), (0.0, 0.0, 0.0)),
    "shell": ((0.0, 0.01, 0.08), (0.0, 0.0, 0.0)),
    "muzzle": (0.0, 0.04, 0.7),
    "light": (0.0, 0.04, 0.73),
    "casing": (0.022, 0.04, 0.06),
    "magazine_ejection": (0.0, -0.03, 0.08),
    "pivot": (0.0, -0.02, -0.02),
    "right_arm": ((0.0, -0.04, -0.1), (-0.3, 0.35, 1.0), (0.0, 0.7, 0.7)),
    "right_hand": ((0.0, 0.7, 0.7), (0.0, -0.5, 1.0)),
    "left_arm": ((0.0, 0.0, 0.29), (0.5, 0.35, 1.0), (0.0, 1.0, 0.0)),
    "left_hand": ((0.0, 0.0, 1.0), (1.0, 0.35, 0.0)),
}

RIGS = (PISTOL, RIFLE, SHOTGUN)
