#!/usr/bin/env python3
"""Writes the campaign's levels 11-50 (content/levels/LevelNN.json) from the recipes below,
so that every level is laid out by the same rules: limits where the track asks for them (before curves, switches, stations and through towns),
a horn zone before every road crossing, a bridge under every bridge view.

    tools/campaign/levelgen.py [--levels 11-50] [--content content]

The level records' time and experience targets are left to tools/campaign/calibrate.py, which
drives the levels with the autopilot; run it after this (the values written here are first
guesses that it replaces)."""
import argparse
import json
import math
import os

DESERT, SNOW, CITY, NIGHT, DAY = "DesertTheme_Oil", "SnowTheme_Oil", "City theme", "GreenIland_theme", "Daytheme"
THEME_NAMES = {DESERT: "desert", SNOW: "snow", CITY: "city", NIGHT: "village by night", DAY: "village by day"}

# The limit a curve of this radius asks for (speed-value units, a value the boards show).
def curve_limit(radius):
    for r, v in ((350, 50), (600, 60), (900, 80), (1400, 100)):
        if radius < r:
            return v
    return 130


class Level:
    """A level laid out along its line: the main line, then each switch's branch in turn."""

    # Turn-outs of different sweep (radius m, angle degrees; each clears the through rails), and
    # arming zones of different length, so that no two switches in a row ask the same.
    TURNOUTS = ((260, 11), (300, 10), (360, 9), (420, 8.5))
    ARMS = (80, 100, 70, 90)

    def __init__(self, number, theme, cruise):
        self.number, self.theme, self.cruise = number, theme, cruise
        self.main = []
        self.segments = self.main  # the list the line grows on
        self.route, self.pos = "main", 0.0
        self.start = 160.0
        self.parts = {k: [] for k in ("speedLimits", "hornZones", "gates", "switches", "stations", "signals",
                                      "cameras", "bridges", "obstacles", "aiTrains", "aiCars", "aiVehicles")}
        self.switch_count = 0
        self.limit(50 if cruise > 50 else cruise, at=157)
        self.limit_now = None
        self.straight(200)
        self.limit(cruise)

    # -- placing ---------------------------------------------------------------------------
    def put(self, kind, at=None, **values):
        part = {"route": self.route} if self.route != "main" else {}
        part["at"] = round(self.pos if at is None else at, 1)
        part.update(values)
        self.parts[kind].append(part)
        return part

    def limit(self, value, at=None):
        at = self.pos if at is None else at
        if value == getattr(self, "limit_now", None):
            return
        self.limit_now = value
        self.put("speedLimits", at=at, limit=value)

    # -- track -----------------------------------------------------------------------------
    def straight(self, length):
        last = self.segments[-1] if self.segments else None
        if last and last["type"] == "straight":
            last["length"] += length
        else:
            self.segments.append({"type": "straight", "length": length})
        self.pos += length

    def climb(self, grade, length, top):
        """Up (or down) to `grade` over `length`, `top` metres at it, and back to level."""
        self.segments.append({"type": "gradient", "length": length, "grade": grade})
        self.pos += length
        self.straight(top)
        self.segments.append({"type": "gradient", "length": length, "grade": 0.0})
        self.pos += length

    def curve(self, radius, angle, turn):
        """A curve, with its limit a little before it and the cruise again after it."""
        v = min(self.cruise, curve_limit(radius))
        if v < self.limit_now:
            self.limit(v, at=max(0.0, self.pos - 150))
        self.segments.append({"type": "curve", "radius": radius, "angle": angle, "turn": turn})
        self.pos += radius * math.radians(angle)
        self.straight(60)
        self.limit(self.cruise)

    def switch(self, turn):
        """The line turns off onto a switch's branch; straight on ends at a wagon."""
        self.switch_count += 1
        name = "Switch%d" % self.switch_count
        pick = self.number + self.switch_count
        radius, angle = self.TURNOUTS[pick % len(self.TURNOUTS)]
        arm = self.ARMS[pick % len(self.ARMS)]
        self.limit(30, at=max(0.0, self.pos - arm - 140))
        branch = []
        self.segments.append({"type": "switch", "name": name, "turn": turn, "radius": radius, "angle": angle,
                              "branch": branch})
        self.segments.append({"type": "straight", "length": 170})
        self.put("obstacles", at=self.pos + 162, look="wagon")
        self.parts["switches"].append({"name": name, "direction": turn.capitalize(), "arm": arm})
        self.segments, self.route = branch, name
        turnout = radius * math.radians(angle)
        self.segments.append({"type": "curve", "radius": radius, "angle": angle,
                              "turn": "right" if turn == "left" else "left"})
        self.pos = 2 * turnout
        self.straight(60)
        self.limit_now = 30
        self.limit(self.cruise)

    # How far past a trailing switch its arming zone begins (LevelBuilder::kTrailingClear): the
    # longest train has left the switch behind it there.
    TRAILING_CLEAR = 150

    def siding(self, turn, length, side, passengers):
        """The last stop, in a siding behind a trailing switch: the train passes the switch, stops
        at the REV board, reverses and backs in. The main line runs on to a buffer."""
        self.switch_count += 1
        name = "Switch%d" % self.switch_count
        radius, angle = self.TURNOUTS[(self.number + self.switch_count) % len(self.TURNOUTS)]
        arm = 80
        self.limit(30, at=max(0.0, self.pos - 120))
        branch = []
        self.segments.append({"type": "switch", "name": name, "turn": turn, "radius": radius, "angle": angle,
                              "trailing": True, "branch": branch})
        turnout = radius * math.radians(angle)
        self.pos += turnout
        self.parts["switches"].append({"name": name, "direction": turn.capitalize(), "arm": arm})
        self.straight(self.TRAILING_CLEAR + arm + 200)
        self.put("obstacles", at=self.pos - 40, look="buffer")
        # Backwards off the switch the branch turns out, then runs beside the main line: facing
        # back, it turns out to its left for a siding on the right, and straightens to its right.
        self.segments, self.route = branch, name
        self.segments.append({"type": "curve", "radius": radius, "angle": angle, "turn": turn})
        self.pos = 2 * turnout
        self.straight(20)
        # The platform on the far side from the main line, the branch running the other way.
        self.put("stations", at=self.pos + length / 2, length=length, side=side, passengers=passengers)
        self.straight(length + 60)
        self.put("obstacles", at=self.pos - 20, look="buffer")

    # -- things along the line -----------------------------------------------------------------
    def station(self, length, side, passengers, town=False):
        """A platform on a straight; in a town the line runs slowly through it."""
        if town:
            self.limit(50, at=max(0.0, self.pos - 100))
        self.straight(60)
        self.put("stations", at=self.pos + length / 2, length=length, side=side, passengers=passengers)
        self.straight(length + 60)
        if town:
            self.straight(120)
        self.limit(self.cruise)

    def crossing(self, cars=True, warning=120):
        """A road crossing: its booms, the horn zone before it and the cars that wait."""
        self.straight(40)
        self.put("hornZones", at=self.pos, length=110)
        self.straight(warning + 60)
        self.put("gates", warning=warning)
        if cars:
            self.put("aiCars")
        self.straight(80)

    def signal(self, alert, red, side=None, yellow=False):
        """A signal; a yellow one warns from afar that it will be red."""
        self.straight(alert + 20)
        s = self.put("signals", alert=alert, redSeconds=red)
        if side:
            s["side"] = side
        if yellow:
            s["aspect"] = "yellow"
        self.straight(80)

    def bridge(self, length=100, view="BridgeView_1", offset=(18, 10, 0)):
        """A bridge over a valley, watched from beside it."""
        self.straight(90)
        self.put("bridges", length=length)
        if view:
            self.put("cameras", at=self.pos - 40, length=length + 80, mode=view, offset=list(offset))
        self.straight(length + 90)

    def long_view(self, mode, length=260, offset=(20, 12, 0)):
        """A viewpoint: the camera follows the train from afar along a long stretch."""
        self.put("cameras", length=length, mode=mode, offset=list(offset))
        self.straight(length + 40)

    def ai_train(self, ahead, run, side="right", cars=3, speed=13, offset=8):
        """A train on the line beside, setting off as this one passes."""
        self.put("aiTrains", at=self.pos, **{"from": round(self.pos + ahead, 1), "to": round(self.pos + ahead + run, 1),
                                             "side": side, "offset": offset, "speed": speed, "cars": cars})

    def curve_train(self, ahead, run, side="right", train=5, cars=3, torque=3000, speed=15, offset=8):
        """A train of its own on the line beside, driven by its wheels: it stands `ahead` metres on
        and a curve volume here sets it off towards this one for `run` metres."""
        self.parts.setdefault("curveTrains", [])
        self.put("curveTrains", **{"from": round(self.pos + ahead, 1), "to": round(self.pos + ahead - run, 1),
                                   "side": side, "offset": offset, "train": train, "cars": cars, "torque": torque,
                                   "speed": speed})

    def vehicle(self, side="left", speed=9, length=260):
        """A scripted vehicle on a road beside the line."""
        self.put("aiVehicles", side=side, speed=speed, length=length)

    def end(self, look="buffer"):
        self.straight(150)
        self.put("obstacles", at=self.pos - 40, look=look)

    # -- output ----------------------------------------------------------------------------
    def document(self, legs):
        doc = {"level": self.number, "scene": self.theme, "legSeconds": legs,
               "maxCoins": 500 + 30 * self.number, "maxXP": 100,
               "track": {"name": "Track", "start": {"position": [0, 0, 0], "heading": 0}, "route": self.main}}
        for key, parts in self.parts.items():
            if parts:
                doc[key] = parts
        return doc


def route_lines(segments, indent):
    """A route one segment a line, a switch's branch indented under it."""
    out = []
    for i, seg in enumerate(segments):
        comma = "," if i + 1 < len(segments) else ""
        if seg["type"] == "switch":
            head = {k: v for k, v in seg.items() if k != "branch"}
            out.append(indent + json.dumps(head)[:-1] + ', "branch": [')
            out += route_lines(seg["branch"], indent + "    ")
            out.append(indent + "  ]}" + comma)
        else:
            out.append(indent + json.dumps(seg) + comma)
    return out


def write_json(path, doc):
    """One line per part, as the hand-written levels are laid out."""
    lines = ["{"]
    items = list(doc.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if key == "track":
            lines.append('  "track": {"name": "Track", "start": {"position": [0, 0, 0], "heading": 0}, "route": [')
            lines += route_lines(value["route"], "    ")
            lines.append("  ]}" + comma)
        elif isinstance(value, list) and value and isinstance(value[0], dict):
            lines.append('  "%s": [' % key)
            for k, part in enumerate(value):
                lines.append("    " + json.dumps(part) + ("," if k + 1 < len(value) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (key, json.dumps(value), comma))
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# -- the campaign ---------------------------------------------------------------------------
# Each recipe lays one level out; its docstring is the design table's "introduces" line.

def L11(l):
    """platforms of different lengths: a long one, then a short one that needs a precise stop"""
    l.straight(700); l.station(200, "right", 8)
    l.straight(500); l.curve(800, 20, "left"); l.straight(400); l.station(80, "left", 3)
    l.straight(300); l.end()

def L12(l):
    """a gradient to manage: a long climb between the stations"""
    l.straight(500); l.station(120, "left", 5)
    l.straight(200); l.climb(0.02, 250, 500); l.straight(300); l.crossing()
    l.straight(200); l.station(140, "right", 6); l.end()

def L13(l):
    """the first long freight: an eight-wagon train runs beside the line"""
    l.straight(400); l.ai_train(120, 1400, side="left", cars=8, speed=11, offset=9)
    l.straight(700); l.station(160, "right", 6)
    l.straight(400); l.curve(600, 25, "right"); l.straight(300); l.crossing()
    l.straight(200); l.station(120, "left", 5); l.end()

def L14(l):
    """the first yellow-then-red signal, and a second close behind it"""
    l.straight(400); l.station(100, "right", 4)
    l.straight(300); l.signal(180, 8, yellow=True); l.straight(150); l.signal(150, 6, side="left")
    l.straight(300); l.station(140, "left", 6); l.end()

def L15(l):
    """a bridge over a valley and the first long view from a viewpoint"""
    l.straight(500); l.station(120, "left", 5)
    l.straight(200); l.bridge(120, "BridgeView_2", (-20, 8, 0)); l.straight(200)
    l.long_view("SmoothFollow1"); l.curve(1000, 20, "left"); l.straight(300)
    l.station(160, "right", 6); l.end()

def L16(l):
    """switches both ways: a left then a right"""
    l.straight(700); l.switch("left"); l.straight(300); l.station(120, "right", 5)
    l.straight(500); l.switch("right"); l.straight(400); l.station(100, "left", 5)
    l.straight(200); l.end()

def L17(l):
    """a long descent, and the first reverse into a siding: the last stop is behind a trailing switch"""
    l.straight(500); l.station(120, "right", 4)
    l.straight(200); l.climb(-0.02, 300, 600); l.curve(700, 20, "right"); l.straight(300)
    l.crossing(); l.station(140, "left", 6)
    l.straight(150); l.siding("right", 180, "left", 4)

def L18(l):
    """the first AI train meeting at a station: it comes the other way on the line beside and passes as you stop"""
    l.straight(500); l.station(120, "left", 5)
    l.straight(700); l.signal(200, 10); l.curve_train(760, 2500, side="right")
    l.straight(300); l.station(160, "left", 8)
    l.straight(300); l.end()

def L19(l):
    """a scripted vehicle: a car sets off along the road beside the line as the train comes"""
    l.straight(400); l.vehicle("left", 8, 320); l.straight(500); l.station(120, "right", 5)
    l.straight(300); l.curve(500, 30, "left"); l.straight(200); l.switch("right"); l.straight(400)
    l.crossing(); l.station(140, "left", 6); l.end()

def L20(l):
    """the desert's finale: switch, signal, bridge and crossing in one run"""
    l.straight(400); l.station(120, "right", 5)
    l.straight(300); l.switch("left"); l.straight(300); l.bridge(140, "BridgeView_3", (20, 14, 0))
    l.straight(200); l.signal(220, 10); l.straight(200); l.station(160, "left", 7)
    l.straight(300); l.crossing(); l.station(100, "right", 4); l.end()

def L21(l):
    """the city: streets beside the line and slow running through town"""
    l.straight(500); l.station(140, "right", 8, town=True)
    l.straight(400); l.crossing(); l.straight(200); l.station(120, "left", 8, town=True)
    l.straight(200); l.end()

def L22(l):
    """night driving: the village by night, headlights on"""
    l.straight(500); l.station(120, "left", 4)
    l.straight(400); l.curve(600, 25, "right"); l.straight(300); l.crossing()
    l.straight(200); l.station(100, "right", 4); l.end()

def L23(l):
    """the village by day: a switch, and a level crossing right after it"""
    l.straight(600); l.switch("right"); l.straight(200); l.crossing(); l.straight(200)
    l.station(140, "left", 6); l.straight(300); l.station(120, "right", 5); l.end()

def L24(l):
    """a red signal inside town, seen late"""
    l.straight(400); l.station(120, "left", 7, town=True)
    l.straight(300); l.signal(140, 12, yellow=True); l.straight(200); l.station(100, "right", 7, town=True)
    l.straight(300); l.crossing(); l.station(160, "left", 8, town=True); l.end()

def L25(l):
    """night: an AI train comes through a dark station as you stop"""
    l.straight(500); l.station(120, "right", 4)
    l.straight(400); l.curve_train(720, 1860, side="left", train=6)
    l.straight(300); l.station(140, "right", 5)
    l.straight(300); l.curve(800, 20, "left"); l.straight(300); l.station(100, "left", 3); l.end()

def L26(l):
    """snow again, with a long view over the valley and a climb"""
    l.straight(500); l.station(120, "left", 5)
    l.straight(200); l.long_view("smoothfollow2", 300); l.climb(0.018, 250, 400)
    l.straight(200); l.bridge(110, "BridgeView_1"); l.straight(200); l.station(160, "right", 6); l.end()

def L27(l):
    """desert: two switches and a signal between them"""
    l.straight(500); l.switch("left"); l.straight(300); l.station(120, "right", 5)
    l.straight(200); l.signal(200, 9); l.straight(300); l.switch("left"); l.straight(300)
    l.station(140, "left", 6); l.end()

def L28(l):
    """the day village's long freight, and a scripted car on the farm road"""
    l.straight(400); l.vehicle("right", 7, 300); l.ai_train(150, 1500, side="left", cars=8, speed=12, offset=9)
    l.straight(600); l.station(120, "right", 5)
    l.straight(500); l.crossing(); l.straight(200); l.station(160, "left", 6); l.end()

def L29(l):
    """the city by a long view from the tower blocks"""
    l.straight(400); l.station(120, "left", 8, town=True)
    l.straight(300); l.long_view("smoothfollow3", 280, (24, 18, 0)); l.curve(600, 30, "right")
    l.straight(200); l.station(140, "right", 8, town=True); l.straight(300); l.crossing()
    l.station(100, "left", 6, town=True); l.end()

def L30(l):
    """night: signals and switches in the dark"""
    l.straight(500); l.station(120, "right", 4)
    l.straight(200); l.signal(200, 10, yellow=True); l.straight(300); l.switch("right"); l.straight(300)
    l.station(140, "left", 5); l.straight(300); l.crossing(); l.station(100, "right", 3); l.end()

def L31(l):
    """snow: a steep climb with a station at the top"""
    l.straight(400); l.station(100, "left", 4)
    l.straight(200); l.climb(0.022, 300, 300); l.station(140, "right", 5)
    l.straight(300); l.curve(500, 30, "left"); l.straight(300); l.station(120, "left", 5); l.end()

def L32(l):
    """the city: a meeting at a busy station and traffic at its crossing"""
    l.straight(400); l.station(140, "right", 8, town=True)
    l.straight(200); l.ai_train(300, 900, side="left", cars=4, speed=12)
    l.straight(400); l.crossing(); l.straight(200); l.station(180, "right", 10, town=True)
    l.straight(300); l.signal(180, 8); l.station(120, "left", 8, town=True); l.end()

def L33(l):
    """the desert's canyon bridges: two bridges, two views"""
    l.straight(400); l.station(120, "left", 5)
    l.straight(200); l.bridge(100, "BridgeView_1"); l.straight(300); l.curve(900, 20, "right")
    l.straight(200); l.bridge(140, "BridgeView_2", (-22, 10, 0)); l.straight(200)
    l.station(160, "right", 6); l.straight(300); l.station(100, "left", 4); l.end()

def L34(l):
    """night: a long freight beside you on a descent"""
    l.straight(400); l.station(120, "right", 4)
    l.straight(200); l.ai_train(200, 1300, side="right", cars=8, speed=11, offset=9)
    l.climb(-0.02, 250, 500); l.straight(300); l.station(140, "left", 5)
    l.straight(300); l.crossing(); l.station(100, "right", 4); l.end()

def L35(l):
    """the day village: short platforms in a row"""
    l.straight(500); l.station(80, "left", 3)
    l.straight(400); l.station(80, "right", 3); l.straight(300); l.curve(700, 20, "left")
    l.straight(200); l.station(80, "left", 3); l.straight(300); l.station(100, "right", 4); l.end()

def L36(l):
    """snow: three switches, each sign to be read"""
    l.straight(500); l.switch("left"); l.straight(300); l.station(120, "right", 5)
    l.straight(200); l.switch("right"); l.straight(400); l.station(140, "left", 5)
    l.straight(200); l.switch("left"); l.straight(300); l.station(100, "right", 4); l.end()

def L37(l):
    """the city at its busiest: town limits, a signal, a meeting and a crossing"""
    l.straight(400); l.station(120, "left", 8, town=True)
    l.straight(200); l.signal(160, 10); l.straight(200); l.ai_train(250, 800, side="right", cars=3)
    l.straight(400); l.station(160, "left", 10, town=True); l.straight(200); l.crossing()
    l.straight(200); l.station(140, "right", 8, town=True); l.straight(200); l.station(100, "left", 6, town=True)
    l.end()

def L38(l):
    """desert: a long view from the dunes and a scripted car racing the train"""
    l.straight(400); l.vehicle("left", 14, 500); l.station(120, "right", 5)
    l.straight(200); l.long_view("smoothfollow4", 320); l.curve(1000, 25, "right")
    l.straight(300); l.crossing(); l.straight(200); l.station(140, "left", 6)
    l.straight(300); l.station(120, "right", 5); l.end()

def L39(l):
    """night: a bridge in the dark and two signals"""
    l.straight(400); l.station(120, "left", 4)
    l.straight(200); l.signal(200, 8); l.straight(200); l.bridge(120, "BridgeView_3", (20, 12, 0))
    l.straight(200); l.signal(180, 10, side="left", yellow=True); l.straight(200); l.station(140, "right", 5)
    l.straight(300); l.station(100, "left", 3); l.end()

def L40(l):
    """snow: the mountain run, up and down with a view at the top"""
    l.straight(400); l.station(120, "right", 5)
    l.straight(200); l.climb(0.02, 300, 400); l.long_view("smoothfollow5", 280)
    l.climb(-0.02, 300, 400); l.straight(200); l.station(160, "left", 6)
    l.straight(300); l.crossing(); l.station(100, "right", 4); l.end()

def L41(l):
    """the day village's meeting point: switch onto the loop where the other train waits"""
    l.straight(500); l.station(120, "left", 5)
    l.straight(200); l.switch("right"); l.ai_train(300, 700, side="right", cars=4, speed=11)
    l.straight(400); l.station(140, "left", 6); l.straight(300); l.crossing()
    l.station(120, "right", 5); l.straight(200); l.station(100, "left", 4); l.end()

def L42(l):
    """the city's river bridge, watched from the bank and from afar"""
    l.straight(400); l.station(140, "right", 8, town=True)
    l.straight(200); l.bridge(160, "BridgeView_2", (-24, 12, 0)); l.straight(100)
    l.long_view("smoothfollow6", 260, (26, 16, 0)); l.station(120, "left", 8, town=True)
    l.straight(200); l.signal(180, 9); l.station(160, "right", 10, town=True); l.end()

def L43(l):
    """desert: the long haul, five stops against the clock"""
    l.straight(400); l.station(120, "left", 5)
    l.straight(400); l.station(100, "right", 4); l.straight(300); l.switch("left"); l.straight(300)
    l.station(140, "left", 6); l.straight(300); l.crossing(); l.station(120, "right", 5)
    l.straight(300); l.curve(800, 20, "right"); l.straight(200); l.station(160, "left", 7); l.end()

def L44(l):
    """night: a long train meets you at a station"""
    l.straight(400); l.station(120, "right", 4)
    l.straight(400); l.curve_train(780, 1800, side="left", train=8, cars=6, torque=4500, offset=9)
    l.straight(300); l.station(180, "right", 5); l.straight(300); l.signal(200, 10)
    l.straight(200); l.station(100, "left", 3); l.straight(300); l.station(120, "right", 4); l.end()

def L45(l):
    """snow: switches on a gradient"""
    l.straight(400); l.station(120, "left", 5)
    l.straight(200); l.climb(0.02, 250, 300); l.switch("right"); l.straight(300)
    l.station(140, "right", 5); l.straight(200); l.climb(-0.02, 250, 300); l.switch("left")
    l.straight(300); l.crossing(); l.station(100, "left", 4); l.end()

def L46(l):
    """the day village's grand tour: every kind of stop, the last one backing into a siding"""
    l.straight(400); l.vehicle("right", 8, 300); l.station(80, "left", 3)
    l.straight(300); l.crossing(); l.station(160, "right", 6); l.straight(300); l.signal(200, 9)
    l.straight(200); l.bridge(120, "BridgeView_1"); l.straight(200); l.station(120, "left", 5)
    l.straight(300); l.siding("left", 180, "right", 6)

def L47(l):
    """night: the last train home, a long view and a meeting"""
    l.straight(400); l.station(120, "right", 4)
    l.straight(200); l.long_view("SmoothFollow1", 280); l.ai_train(250, 800, side="left", cars=4)
    l.straight(500); l.station(140, "right", 5); l.straight(300); l.crossing()
    l.station(100, "left", 3); l.straight(300); l.switch("right"); l.straight(300)
    l.station(120, "left", 4); l.end()

def L48(l):
    """the city's rush hour: six stops, signals and traffic"""
    l.straight(300); l.station(120, "left", 8, town=True)
    l.straight(200); l.station(100, "right", 8, town=True); l.straight(200); l.signal(160, 8, yellow=True)
    l.straight(200); l.station(140, "left", 10, town=True); l.straight(200); l.crossing()
    l.station(120, "right", 8, town=True); l.straight(200); l.ai_train(250, 700, side="right", cars=3)
    l.straight(300); l.station(160, "left", 10, town=True); l.straight(200)
    l.station(100, "right", 6, town=True); l.end()

def L49(l):
    """snow: the high pass, climb, bridge and descent"""
    l.straight(400); l.station(120, "left", 5)
    l.straight(200); l.climb(0.022, 300, 300); l.bridge(140, "BridgeView_3", (22, 14, 0))
    l.straight(200); l.station(140, "right", 5); l.climb(-0.022, 300, 300); l.straight(200)
    l.switch("left"); l.straight(300); l.crossing(); l.station(160, "left", 6)
    l.straight(300); l.station(100, "right", 4); l.end()

def L50(l):
    """the finale: everything the campaign has taught, in one desert run"""
    l.straight(300); l.station(120, "right", 5)
    l.straight(200); l.switch("left"); l.straight(200); l.signal(200, 10); l.straight(200)
    l.station(160, "left", 6); l.straight(200); l.climb(0.02, 250, 300); l.bridge(120, "BridgeView_2", (-20, 10, 0))
    l.straight(100); l.station(100, "right", 4); l.ai_train(200, 700, side="right", cars=8, speed=11, offset=9)
    l.straight(200); l.crossing(); l.station(140, "left", 6); l.straight(100); l.switch("right")
    l.straight(100); l.long_view("smoothfollow2", 220); l.station(120, "right", 5); l.end()

# Part of the level map's table for 11-20 is fixed (desert or snow); 21-50 bring the city and
# the night in early, then mix the five themes.
CAMPAIGN = {
    11: (SNOW, 80, L11), 12: (SNOW, 80, L12), 13: (DESERT, 80, L13), 14: (SNOW, 80, L14),
    15: (DESERT, 100, L15), 16: (SNOW, 80, L16), 17: (SNOW, 80, L17), 18: (DESERT, 100, L18),
    19: (SNOW, 80, L19), 20: (DESERT, 100, L20), 21: (CITY, 80, L21), 22: (NIGHT, 80, L22),
    23: (DAY, 100, L23), 24: (CITY, 80, L24), 25: (NIGHT, 80, L25), 26: (SNOW, 100, L26),
    27: (DESERT, 100, L27), 28: (DAY, 100, L28), 29: (CITY, 80, L29), 30: (NIGHT, 100, L30),
    31: (SNOW, 80, L31), 32: (CITY, 80, L32), 33: (DESERT, 100, L33), 34: (NIGHT, 100, L34),
    35: (DAY, 80, L35), 36: (SNOW, 100, L36), 37: (CITY, 80, L37), 38: (DESERT, 130, L38),
    39: (NIGHT, 100, L39), 40: (SNOW, 100, L40), 41: (DAY, 100, L41), 42: (CITY, 100, L42),
    43: (DESERT, 130, L43), 44: (NIGHT, 100, L44), 45: (SNOW, 100, L45), 46: (DAY, 100, L46),
    47: (NIGHT, 100, L47), 48: (CITY, 80, L48), 49: (SNOW, 100, L49), 50: (DESERT, 130, L50),
}


def build(number):
    theme, cruise, recipe = CAMPAIGN[number]
    level = Level(number, theme, cruise)
    recipe(level)
    return level, recipe.__doc__.strip()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default="11-50")
    parser.add_argument("--content", default=os.path.join(root, "content"))
    args = parser.parse_args()
    first, _, last = args.levels.partition("-")
    for number in range(int(first), int(last or first) + 1):
        level, _ = build(number)
        path = os.path.join(args.content, "levels", "Level%02d.json" % number)
        legs = [60] * len(level.parts["stations"])
        old = {}
        if os.path.exists(path):
            with open(path) as f:
                try:
                    old = json.load(f)
                except ValueError:
                    old = {}
        doc = level.document(legs)
        # The calibrated targets of an unchanged layout are kept.
        if old.get("track") == doc["track"] and len(old.get("legSeconds", [])) == len(legs):
            doc["legSeconds"], doc["maxXP"] = old["legSeconds"], old["maxXP"]
        write_json(path, doc)
        print("wrote", path)


if __name__ == "__main__":
    main()
