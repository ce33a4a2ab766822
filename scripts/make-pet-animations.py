#!/usr/bin/env python3
"""Writes the pets' animation controllers (assets/animations/pet_baby, pet_young, pet_adult and
pet): one state machine, the parts of the puppet posed per state, the tempo per age stage.
Run it after changing a pose; the JSON it writes is what the game loads."""
import json
import os

LEGS = ["legFrontNear", "legFrontFar", "legBackNear", "legBackFar"]


def key(t, offset=None, scale=None, rotation=None, alpha=None):
    k = {"time": round(t, 3)}
    if offset: k["offset"] = [round(offset[0], 3), round(offset[1], 3)]
    if scale: k["scale"] = [round(scale[0], 3), round(scale[1], 3)]
    if rotation: k["rotation"] = round(rotation, 2)
    if alpha is not None: k["alpha"] = alpha
    return k


def hold(length, **pose):
    return [key(0, **pose), key(length, **pose)]


def breathe(length, depth, **pose):
    """The body swells and settles once per pass."""
    off = pose.pop("offset", (0, 0))
    rot = pose.pop("rotation", 0)
    return [key(0, offset=off, rotation=rot, scale=(1, 1)),
            key(length / 2, offset=(off[0], off[1] + depth * 0.3), rotation=rot,
                scale=(1 + depth * 0.3, 1 + depth)),
            key(length, offset=off, rotation=rot, scale=(1, 1))]


def swing(length, a, b, cycles=1, offset=None, scale=None):
    keys = []
    steps = cycles * 2
    for i in range(steps + 1):
        keys.append(key(length * i / steps, rotation=a if i % 2 == 0 else b, offset=offset,
                        scale=scale))
    return keys


def state(name, length, parts, pose=None, loop=True, speed=1.0):
    s = {"name": name, "loop": loop, "length": length}
    if speed != 1.0: s["speed"] = speed
    if pose: s["pose"] = pose
    s["parts"] = parts
    return s


def states(tempo, hop):
    idle = state("idle", 3, {
        "body": breathe(3, 0.03),
        "head": [key(0), key(1.5, rotation=3, offset=(0, 0.012)), key(3)],
        "tail": swing(3, -6, 10, cycles=2),
        "earLeft": [key(0), key(2.1), key(2.2, rotation=10), key(2.35), key(3)],
    }, speed=tempo)
    sit = state("sit", 3, {
        "body": breathe(3, 0.03, rotation=-20, offset=(0.04, -0.06)),
        "head": [key(0, rotation=20, offset=(0.02, 0.04)), key(1.5, rotation=23, offset=(0.02, 0.055)),
                 key(3, rotation=20, offset=(0.02, 0.04))],
        "legFrontNear": hold(3, rotation=20), "legFrontFar": hold(3, rotation=20),
        "legBackNear": hold(3, rotation=-10, offset=(-0.06, 0.05), scale=(1.05, 0.62)),
        "legBackFar": hold(3, rotation=-10, offset=(-0.06, 0.05), scale=(1.05, 0.62)),
        "tail": [key(0, rotation=-55), key(1.5, rotation=-48), key(3, rotation=-55)],
    }, speed=tempo)
    w = 0.6
    walk = state("walk", w, {
        "legFrontNear": swing(w, 26, -26), "legBackFar": swing(w, 26, -26),
        "legFrontFar": swing(w, -26, 26), "legBackNear": swing(w, -26, 26),
        "body": [key(0), key(w / 4, rotation=2), key(w / 2), key(3 * w / 4, rotation=-2), key(w)],
        "head": [key(0), key(w / 4, offset=(0, -0.02)), key(w / 2), key(3 * w / 4, offset=(0, -0.02)),
                 key(w)],
        "tail": swing(w, 4, 16),
        "earLeft": swing(w, 0, 6), "earRight": swing(w, 0, -6),
    }, pose=[key(0), key(w / 4, offset=(0, hop)), key(w / 2), key(3 * w / 4, offset=(0, hop)), key(w)],
        speed=tempo)
    tucked = {"legFrontNear": hold(4, rotation=-82, offset=(0, 0.04), scale=(1, 0.85)),
              "legFrontFar": hold(4, rotation=-82, offset=(0, 0.04), scale=(1, 0.85)),
              "legBackNear": hold(4, rotation=-78, offset=(-0.04, 0.04), scale=(1, 0.8)),
              "legBackFar": hold(4, rotation=-78, offset=(-0.04, 0.04), scale=(1, 0.8))}
    lie = state("lie", 4, {
        **tucked,
        "body": breathe(4, 0.035),
        "head": [key(0, offset=(0, -0.04)), key(2, offset=(0, -0.03), rotation=3), key(4, offset=(0, -0.04))],
        "tail": [key(0, rotation=-72), key(2, rotation=-64), key(4, rotation=-72)],
    }, pose=hold(4, offset=(0, -0.3)), speed=tempo)
    sleep = state("sleep", 5, {
        **{k: hold(5, **{kk: v[0][kk] for kk in ("rotation", "offset", "scale") if kk in v[0]})
           for k, v in tucked.items()},
        "body": breathe(5, 0.06),
        "head": [key(0, offset=(0.06, -0.2), rotation=10), key(2.5, offset=(0.06, -0.185), rotation=11),
                 key(5, offset=(0.06, -0.2), rotation=10)],
        "tail": hold(5, rotation=-95),
        "earLeft": hold(5, rotation=8), "earRight": hold(5, rotation=-8),
    }, pose=hold(5, offset=(0, -0.32)))
    dead = state("dead", 0.8, {
        **{k: [key(0), key(0.8, **{kk: v[0][kk] for kk in ("rotation", "offset", "scale") if kk in v[0]})]
           for k, v in tucked.items()},
        "head": [key(0), key(0.8, offset=(0.08, -0.22), rotation=24)],
        "tail": [key(0), key(0.8, rotation=-100)],
        "earLeft": [key(0), key(0.8, rotation=18)], "earRight": [key(0), key(0.8, rotation=-18)],
    }, pose=[key(0), key(0.8, offset=(0, -0.33))], loop=False)
    e = 0.5
    eat = state("eat", e, {
        "body": hold(e, rotation=9),
        "legFrontNear": hold(e, rotation=-9), "legFrontFar": hold(e, rotation=-9),
        "head": [key(0, offset=(-0.1, -0.3), rotation=8), key(e / 2, offset=(-0.1, -0.26), rotation=5),
                 key(e, offset=(-0.1, -0.3), rotation=8)],
        "tail": swing(e, -8, 14),
    })
    s = 0.8
    stroked = state("stroked", s, {
        "body": [key(0, scale=(1, 1)), key(s / 2, scale=(1.01, 0.97)), key(s, scale=(1, 1))],
        "head": [key(0, rotation=-7, offset=(0, 0.03)), key(s / 2, rotation=7, offset=(0, 0.045)),
                 key(s, rotation=-7, offset=(0, 0.03))],
        "tail": swing(s, -22, 26, cycles=2),
        "earLeft": hold(s, rotation=12), "earRight": hold(s, rotation=-12),
    })
    h = 0.4
    washed = state("washed", h, {
        "head": swing(h, -4, 4, cycles=2),
        "tail": hold(h, rotation=-45),
        "earLeft": hold(h, rotation=22), "earRight": hold(h, rotation=-22),
    }, pose=[key(0, offset=(-0.015, 0)), key(h / 4, offset=(0.015, 0)), key(h / 2, offset=(-0.015, 0)),
             key(3 * h / 4, offset=(0.015, 0)), key(h, offset=(-0.015, 0))])
    return [idle, sit, walk, lie, sleep, dead, eat, stroked, washed]


def cond(p, mode, threshold=None):
    c = {"parameter": p, "mode": mode}
    if threshold is not None: c["threshold"] = threshold
    return c


def moving():
    return [[cond("moveX", "greater", 0.1)], [cond("moveX", "less", -0.1)],
            [cond("moveY", "greater", 0.1)], [cond("moveY", "less", -0.1)]]


def transitions():
    t = [{"from": "any", "to": "dead", "conditions": [cond("isX_X", "if")]},
         {"from": "dead", "to": "idle", "conditions": [cond("isX_X", "ifNot")]},
         {"from": "any", "to": "sleep", "conditions": [cond("isSleeping", "if"), cond("isX_X", "ifNot")]},
         {"from": "sleep", "to": "idle", "conditions": [cond("isSleeping", "ifNot")]}]
    awake = [cond("isX_X", "ifNot"), cond("isSleeping", "ifNot")]
    for param, name in (("isEating", "eat"), ("isWashing", "washed"), ("isPetting", "stroked")):
        t.append({"from": "any", "to": name, "conditions": [cond(param, "if")] + awake})
        t.append({"from": name, "to": "idle", "conditions": [cond(param, "ifNot")]})
    for src in ("idle", "lie", "sit"):
        for c in moving():
            t.append({"from": src, "to": "walk", "conditions": c})
    t.append({"from": "walk", "to": "idle", "conditions": [
        cond("moveX", "less", 0.1), cond("moveX", "greater", -0.1),
        cond("moveY", "less", 0.1), cond("moveY", "greater", -0.1)]})
    t.append({"from": "idle", "to": "lie", "conditions": [cond("isLying", "greater", 0.5)]})
    t.append({"from": "sit", "to": "lie", "conditions": [cond("isLying", "greater", 0.5)]})
    t.append({"from": "lie", "to": "idle", "conditions": [cond("isLying", "less", 0.5)]})
    # A pet that has stood about for a while sits down.
    t.append({"from": "idle", "to": "sit", "exitTime": 2.0, "conditions": [cond("isLying", "less", 0.5)]})
    return t


def controller(tempo, hop):
    params = [{"name": "isX_X", "type": "bool", "default": False},
              {"name": "isSleeping", "type": "bool", "default": False},
              {"name": "isEating", "type": "bool", "default": False},
              {"name": "isPetting", "type": "bool", "default": False},
              {"name": "isWashing", "type": "bool", "default": False},
              {"name": "isLying", "type": "float", "default": 0},
              {"name": "moveX", "type": "float", "default": 0},
              {"name": "moveY", "type": "float", "default": 0}]
    return {"kind": "AnimatorController", "parameters": params, "defaultState": "idle",
            "states": states(tempo, hop), "transitions": transitions()}


here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "animations")
for name, tempo, hop in (("pet_baby", 1.25, 0.09), ("pet_young", 1.1, 0.07),
                         ("pet_adult", 1.0, 0.055), ("pet", 1.0, 0.055)):
    with open(os.path.join(here, name + ".json"), "w") as f:
        json.dump(controller(tempo, hop), f, indent=1)
        f.write("\n")
