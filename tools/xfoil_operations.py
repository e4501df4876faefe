#!/usr/bin/env python3
"""The operations against XFOIL's geometry menu: for each case the same operation is made by
this program and by XFOIL (GDES: FLAP, TFAC, TSET, TGAP, LERA; INTE at the top level) on the
same Selig file, both results are saved, and the script prints the largest distance between the
two outlines (away from a flap's hinge) and XFOIL's inviscid CL and CM of both at one angle.

    tools/xfoil_operations.py build/kestrel [--alpha 4] [--check]

Needs Debian's xfoil and xvfb (xvfb-run). With --check it exits 1 when a case is outside 1e-4
chord (the blends: BLEND_LIMIT) or 1 % in CL or CM; it exits 77 (skipped) without xfoil."""

import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

# (name, base designation, this program's options, XFOIL's commands after LOAD, the hinge
# x/c whose neighbourhood is left out of the distance, or None). Two operations differ from
# XFOIL's on purpose (docs/operations.md), and the distance is then measured after undoing
# the difference: a camber scaled by C about the chord rather than about a line through (0, 0)
# (XFOIL's result is moved up by (1 - C) times the height of the spline's nose, see SHIFTED),
# and a blend at common stations rather than at equal fractions of each surface's length
# (BLEND_LIMIT).
CASES = [
    ("flap 0.7,0.5t,10", "2412", ["--flap", "0.7,0.5t,10"],
     "GDES\nFLAP\n0.7\n999\n0.5\n10\nX\n\n", 0.7),
    ("flap 0.75,0,-15", "2412", ["--flap", "0.75,0,-15"],
     "GDES\nFLAP\n0.75\n0\n-15\nX\n\n", 0.75),
    ("flap 0.8,0.5t,20 on 0012", "0012", ["--flap", "0.8,0.5t,20"],
     "GDES\nFLAP\n0.8\n999\n0.5\n20\nX\n\n", 0.8),
    ("thickness-scale 1.25, camber-scale 0.5", "2412",
     ["--thickness-scale", "1.25", "--camber-scale", "0.5"], "GDES\nTFAC\n1.25\n0.5\nX\n\n", None),
    ("thickness 0.15", "2412", ["--thickness", "0.15"], "GDES\nTSET\n0.15\n\nX\n\n", None),
    ("camber-scale 1.5", "4412", ["--camber-scale", "1.5"], "GDES\nTFAC\n1\n1.5\nX\n\n", None),
    ("thickness 0.09 on 0012", "0012", ["--thickness", "0.09"], "GDES\nTSET\n0.09\n\nX\n\n", None),
    ("te-gap 0.01,0.8", "2412", ["--te-gap", "0.01,0.8"], "GDES\nTGAP\n0.01\n0.8\nX\n\n", None),
    ("te-gap 0,0.5", "4412", ["--te-gap", "0,0.5"], "GDES\nTGAP\n0\n0.5\nX\n\n", None),
    ("le-radius 1.5,0.1", "2412", ["--le-radius", "1.5,0.1"], "GDES\nLERA\n1.5\n0.1\nX\n\n", None),
    ("le-radius 0.6,0.2 on 0012", "0012", ["--le-radius", "0.6,0.2"],
     "GDES\nLERA\n0.6\n0.2\nX\n\n", None),
    ("blend 0012,0.5", "2412", ["--blend", "0012,0.5"], "INTE\nC\nF\nother.dat\n0.5\nmix\nPCOP\n", None),
    ("blend 4415,0.3", "2412", ["--blend", "4415,0.3"], "INTE\nC\nF\nother.dat\n0.3\nmix\nPCOP\n", None),
]


# The camber factor of the cases whose XFOIL result is moved by (1 - C) y_le.
SHIFTED = {"thickness-scale 1.25, camber-scale 0.5": 0.5, "camber-scale 1.5": 1.5}
# Blends pair other points than XFOIL's INTE: their outlines lie this close.
BLEND_LIMIT = 1.5e-3


def read_selig(path):
    points = []
    with open(path) as f:
        for line in f.readlines()[1:]:
            parts = line.split()
            if len(parts) >= 2:
                try:
                    points.append((float(parts[0]), float(parts[1])))
                except ValueError:
                    pass
    return points


def densify(points, steps=16):
    """The outline through the points on Catmull-Rom cubics, `steps` pieces a segment."""
    dense = []
    n = len(points)
    for k in range(n - 1):
        p0 = points[max(k - 1, 0)]
        p1, p2 = points[k], points[k + 1]
        p3 = points[min(k + 2, n - 1)]
        for j in range(steps):
            t = j / steps
            t2, t3 = t * t, t * t * t
            dense.append(tuple(0.5 * ((2 * p1[c]) + (-p0[c] + p2[c]) * t +
                                      (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                                      (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3)
                               for c in range(2)))
    dense.append(points[-1])
    return dense


def distance_to(polyline, p):
    best = math.inf
    for (ax, ay), (bx, by) in zip(polyline, polyline[1:]):
        if abs(ax - p[0]) > 0.02 and abs(bx - p[0]) > 0.02:
            continue
        dx, dy = bx - ax, by - ay
        l2 = dx * dx + dy * dy
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy))
    return best


def largest_distance(a, b, hinge):
    """The largest distance of either outline's points from the other outline, leaving out the
    points within 0.05 chord of the hinge's x."""
    largest = 0.0
    for one, other in ((a, b), (b, a)):
        dense = densify(other)
        for p in one:
            if hinge is not None and abs(p[0] - hinge) < 0.05:
                continue
            largest = max(largest, distance_to(dense, p))
    return largest


def xfoil(folder, commands):
    run = subprocess.run(["timeout", "60", "xvfb-run", "-a", "xfoil"], input=commands,
                         capture_output=True, text=True, cwd=folder)
    return run.stdout


def inviscid(folder, name, alpha):
    """XFOIL's inviscid CL and CM of a file, repanelled the same way for every file."""
    polar = os.path.join(folder, "polar.txt")
    if os.path.exists(polar):
        os.remove(polar)
    xfoil(folder, f"LOAD {name}\n\nPANE\nOPER\nPACC\npolar.txt\n\nALFA {alpha}\nPACC\n\nQUIT\n")
    with open(polar) as f:
        last = f.read().split("\n")
    rows = [line.split() for line in last if re.match(r"\s*-?[0-9]+\.[0-9]+\s", line)]
    if not rows:
        raise RuntimeError(f"XFOIL gave no CL for {name}")
    # alpha CL CD CDp CM ...
    return float(rows[-1][1]), float(rows[-1][4])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kestrel")
    parser.add_argument("--alpha", type=float, default=4.0)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    kestrel = os.path.abspath(args.kestrel)
    if shutil.which("xfoil") is None or shutil.which("xvfb-run") is None:
        print("xfoil and xvfb-run are needed (apt-get install xfoil xvfb)")
        return 77
    failures = 0
    print(f"{'case':42} {'distance':>10} {'CL ours':>9} {'CL XFOIL':>9} {'dCL %':>7}"
          f" {'CM ours':>9} {'CM XFOIL':>9} {'dCM %':>7}")
    with tempfile.TemporaryDirectory() as folder:
        for name, base, options, commands, hinge in CASES:
            subprocess.run([kestrel, base, "-f", "selig", "-q", "-o", os.path.join(folder, "base.dat")],
                           check=True)
            other = [o for o in options if "," in o and options[options.index(o) - 1] == "--blend"]
            if other:
                subprocess.run([kestrel, other[0].split(",")[0], "-f", "selig", "-q", "-o",
                                os.path.join(folder, "other.dat")], check=True)
            subprocess.run([kestrel, base, "-f", "selig", "-q", "-o", os.path.join(folder, "ours.dat")]
                           + options, check=True)
            out = xfoil(folder, f"LOAD base.dat\n\n{commands}SAVE theirs.dat\n\nQUIT\n")
            ours = read_selig(os.path.join(folder, "ours.dat"))
            theirs = read_selig(os.path.join(folder, "theirs.dat"))
            if name in SHIFTED:
                nose = float(re.search(r"LE  x,y  =\s*\S+\s+(\S+)", out).group(1))
                theirs = [(x, y + (1.0 - SHIFTED[name]) * nose) for x, y in theirs]
            d = largest_distance(ours, theirs, hinge)
            cl0, cm0 = inviscid(folder, "ours.dat", args.alpha)
            cl1, cm1 = inviscid(folder, "theirs.dat", args.alpha)
            dcl = 100.0 * abs(cl0 - cl1) / max(abs(cl1), 1e-9)
            dcm = 100.0 * abs(cm0 - cm1) / max(abs(cm1), 1e-9)
            print(f"{name:42} {d:10.2e} {cl0:9.4f} {cl1:9.4f} {dcl:7.3f} {cm0:9.4f} {cm1:9.4f}"
                  f" {dcm:7.3f}")
            limit = BLEND_LIMIT if name.startswith("blend") else 1e-4
            if d > limit or dcl > 1.0 or dcm > 1.0:
                failures += 1
    if args.check and failures:
        print(f"{failures} case(s) outside 1e-4 chord or 1 %")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
