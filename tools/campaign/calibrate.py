#!/usr/bin/env python3
"""Sets each level's time and experience targets from autopilot runs, so that every train can
take three stars on every level, and writes the campaign's design table (docs/campaign.md).

    tools/campaign/calibrate.py [--build build] [--levels 1-50] [--trains 1-10] [--jobs 3] [--check]

For each level: the first train (the slowest) drives it with time to spare; each leg's time
limit becomes what it needed plus the level's spare share (more early in the campaign, less
late), never below what the file already allows on levels 1-10, which were timed by hand. Then
every train drives it with those limits, and the three-star target becomes a little under the
experience the lowest-scoring train earned: experience comes per second driven within the
limit, so the fastest train earns the least. Only "legSeconds" and "maxXP" of a level file are
rewritten; the rest of the file is left as it is. With --check no level is written: every train
drives every level, any run short of three stars is listed (exit code 1), and the design
table gets the first train's times.

Run it again after anything that changes how the trains drive (their physics, the autopilot)."""
import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402  (the recipes' descriptions feed the design table)

GENEROUS_LEG = 900  # seconds: a limit no leg comes near while the legs are measured
XP_MARGIN = 0.95    # of the lowest-scoring train's experience
HAND_TIMED = range(1, 11)

# What levels 1-10 (written by hand) bring.
FIRST_TEN = {
    1: "the tutorial: throttle, brake, limits, the horn and the first stop",
    2: "two stations, an AI train passing",
    3: "the first switch, a level crossing with cars",
    4: "the first red signal, the first bridge view",
    5: "three stations, a switch and a signal together",
    6: "two switches in one run",
    7: "a long run: two signals and two crossings",
    8: "four stations close together",
    9: "two switches and two signals on a snow line",
    10: "the first ten's finale: everything so far",
}


def level_path(content, number):
    return os.path.join(content, "levels", "Level%02d.json" % number)


def read_level(content, number):
    with open(level_path(content, number)) as f:
        return json.load(f)


def rewrite_targets(content, number, legs, max_xp):
    """Only the two targets change; the file keeps its layout."""
    path = level_path(content, number)
    with open(path) as f:
        text = f.read()
    text = re.sub(r'"legSeconds":\s*\[[^\]]*\]', '"legSeconds": [%s]' % ", ".join(str(s) for s in legs), text, 1)
    text = re.sub(r'"maxXP":\s*\d+', '"maxXP": %d' % max_xp, text, 1)
    with open(path, "w") as f:
        f.write(text)


def drive(binary, content, number, train):
    """One autopilot run: its summary and the seconds each leg took."""
    with tempfile.TemporaryDirectory() as data:
        log = os.path.join(data, "run.log")
        out = subprocess.run([binary, "--headless", "--autoplay", "--data-dir", data, "--content", content,
                              "--level", str(number), "--train", str(train), "--log", log],
                             capture_output=True, text=True)
        lines = [l for l in out.stdout.splitlines() if l.startswith("{")]
        summary = json.loads(lines[-1]) if lines else {"result": "no summary (exit %d)" % out.returncode}
        left = []
        if os.path.exists(log):
            with open(log) as f:
                left = [int(m.group(1)) for m in re.finditer(r"Autopilot: stopped at station \d+ of \d+ with (-?\d+) s", f.read())]
    return summary, left


def spare_share(number):
    """Early levels forgive more: 45 % spare at level 11, 25 % at level 50."""
    return 1.45 - 0.20 * (max(number, 11) - 11) / 39.0


def round_up(value, step):
    return int(math.ceil(value / step) * step)


class Calibrator:
    def __init__(self, args):
        self.args = args
        self.binary = os.path.abspath(os.path.join(args.build, "railrun"))
        self.pool = concurrent.futures.ThreadPoolExecutor(args.jobs)
        self.scratches = []

    def runs(self, number, trains, content):
        jobs = {t: self.pool.submit(drive, self.binary, content, number, t) for t in trains}
        return {t: j.result() for t, j in jobs.items()}

    def with_legs(self, number, legs):
        """A copy of the content whose level `number` has these leg limits (and any XP target)."""
        scratch = tempfile.mkdtemp(prefix="calibrate-")
        self.scratches.append(scratch)
        for entry in os.listdir(self.args.content):
            if entry != "levels":
                os.symlink(os.path.join(self.args.content, entry), os.path.join(scratch, entry))
        os.mkdir(os.path.join(scratch, "levels"))
        for entry in os.listdir(os.path.join(self.args.content, "levels")):
            src = os.path.join(self.args.content, "levels", entry)
            if entry == "Level%02d.json" % number:
                with open(src) as f:
                    text = f.read()
                with open(os.path.join(scratch, "levels", entry), "w") as f:
                    f.write(text)
            else:
                os.symlink(src, os.path.join(scratch, "levels", entry))
        rewrite_targets(scratch, number, legs, read_level(scratch, number)["maxXP"])
        return scratch

    def calibrate(self, number):
        level = read_level(self.args.content, number)
        stops = len(level["stations"])
        scratch = self.with_legs(number, [GENEROUS_LEG] * stops)
        summary, left = self.runs(number, [1], scratch)[1]
        if summary.get("result") != "LevelComplete" or len(left) != stops:
            return None, "train 1 does not complete it: %s" % (summary.get("title") or summary.get("result"))
        used = [GENEROUS_LEG - l for l in left]
        share = spare_share(number)
        legs = [round_up(u * share + 5, 5) for u in used]
        if number in HAND_TIMED:
            legs = [max(round_up(u * 1.1 + 5, 5), old) for u, old in zip(used, level["legSeconds"])]
        scratch = self.with_legs(number, legs)
        results = self.runs(number, self.args.trains, scratch)
        failed = [t for t, (s, _) in results.items() if s.get("result") != "LevelComplete"]
        if failed:
            return None, "trains %s do not complete it" % failed
        # The stop bonus stays a bonus: the target asks only for what driving within the limits earns.
        lowest = min(s["xp"] - s.get("stopBonus", 0) for s, _ in results.values())
        max_xp = max(5, int(lowest * XP_MARGIN) // 5 * 5)
        rewrite_targets(self.args.content, number, legs, max_xp)
        return {"legs": legs, "maxXP": max_xp, "train1": results[1][0] if 1 in results else summary,
                "xp": {t: s["xp"] for t, (s, _) in results.items()}}, None

    def check(self, number):
        results = self.runs(number, self.args.trains, self.args.content)
        return {t: (s.get("result"), s.get("stars"), s.get("simTime")) for t, (s, _) in results.items()}


def design_table(content, times):
    """docs/campaign.md: what each level brings, its length and its targets."""
    rows = ["| Level | Theme | Introduces | Stops | Platforms (m) | Target time | Train 1 (autopilot) | 3-star XP |",
            "|---|---|---|---|---|---|---|---|"]
    for number in range(1, 51):
        level = read_level(content, number)
        intro = FIRST_TEN.get(number) or levelgen.CAMPAIGN[number][2].__doc__.strip()
        platforms = ", ".join(str(int(s.get("length", 120))) for s in level["stations"])
        total = sum(level["legSeconds"])
        t1 = times.get(number)
        rows.append("| %d | %s | %s | %d | %s | %d:%02d | %s | %d |" % (
            number, levelgen.THEME_NAMES[level["scene"]], intro, len(level["stations"]), platforms, total // 60,
            total % 60, "%d:%02d" % (t1 // 60, t1 % 60) if t1 else "", level["maxXP"]))
    text = ("# The campaign\n\nLevels 11-50 are written by `tools/campaign/levelgen.py` from one recipe each; "
            "`tools/campaign/calibrate.py` sets every level's leg times and three-star target from autopilot runs "
            "of every train (rerun it whenever the trains' driving changes). \"Target time\" is the sum of the leg "
            "limits; \"Train 1\" is the game time the autopilot needs with the first (slowest) train, fly-in and "
            "stops included.\n\n" + "\n".join(rows) + "\n")
    with open(os.path.join(ROOT, "docs", "campaign.md"), "w") as f:
        f.write(text)


def previous_times():
    """Train 1's times of the levels not driven this time, from the table as it stands."""
    times = {}
    path = os.path.join(ROOT, "docs", "campaign.md")
    if os.path.exists(path):
        with open(path) as f:
            for row in f:
                cells = [c.strip() for c in row.split("|")]
                if len(cells) > 8 and cells[1].isdigit() and ":" in cells[7]:
                    m, s = cells[7].split(":")
                    times[int(cells[1])] = int(m) * 60 + int(s)
    return times


def numbers(text):
    """"1-10", "1,10" or both: "1-3,10"."""
    out = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        out += range(int(first), int(last or first) + 1)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--levels", default="1-50")
    parser.add_argument("--trains", default="1-10")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    args.trains = numbers(args.trains)
    cal = Calibrator(args)
    bad = 0
    times = {}
    for number in numbers(args.levels):
        if args.check:
            results = cal.check(number)
            short = {t: r for t, r in results.items() if r[0] != "LevelComplete" or r[1] != 3}
            bad += len(short)
            print("level %d: %s" % (number, " ".join("T%d:%s" % (t, r[1]) for t, r in sorted(results.items()))) +
                  ("  SHORT: %s" % short if short else ""), flush=True)
            if 1 in results and results[1][2]:
                times[number] = int(results[1][2])
            continue
        result, error = cal.calibrate(number)
        if error:
            bad += 1
            print("level %d: %s" % (number, error), flush=True)
            continue
        times[number] = int(result["train1"].get("simTime", 0))
        print("level %d: legs %s, maxXP %d, xp %s" % (number, result["legs"], result["maxXP"],
                                                      sorted(result["xp"].items())), flush=True)
    for scratch in cal.scratches:
        shutil.rmtree(scratch, ignore_errors=True)
    design_table(args.content, {**previous_times(), **times})
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
