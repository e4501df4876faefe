#!/usr/bin/env python3
"""Runs two kestrel binaries with the same command lines and reports every difference.

Each command line runs in a scratch folder of the same path for both binaries, holding the
same station files and Eppler answer files; the exit status, standard output, standard error
and every file left in the folder (names and bytes) must be the same. The command lines are a
fixed list of edges and random ones made from a seed: every family, format (by name and by
number), frame, count and spacing, the placement, each format's options with its format and
without, station and answer files good and bad, the file and drawing destinations, option
forms (--name=value, -nVALUE, --) and refused values.

Deliberate changes, counted apart: the text of --help (and its topics) and the commit
--version names; and where two refusals meet in one
command line, which comes first (--pivot without --rotate is now checked with the other
options that need one, before the family, frame and station rules; --compress with another
format is checked with the other options' formats). A command line whose
runs differ otherwise is a difference. Exit status 0 means no differences.

With --frame F every random command line takes that frame and only the fixed ones that name
it run: a change meant for one frame is checked against the other (--frame chord for the
bytes the dialogue shares).

Usage: compare_command_lines.py OLD_BINARY NEW_BINARY [--count N] [--seed S] [--jobs J]
       [--frame chord|naca]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

DESIGNATIONS = ["2412", "0012", "4415", "23012", "23112", "0012-63", "23012-63", "16-212",
                "65-212", "65(2)-415", "64A210", "63-206", "biconvex:0.06", "NACA 2412",
                "naca0009", "65A012", "67-015", "0006", "9999", "24x12", "0012-67", "65-099"]
FORMATS = ["led", "ises", "eppler", "wibco", "loftsman", "vsaero", "scr", "selig", "geo", "af",
           "dxf", "csv", "lednicer", "json", "1", "2", "3", "4", "5", "6", "7", "pdf"]
FILES = {
    "stations.txt": "0\n0.1\n0.3\n0.6\n1\n",
    "many.txt": "".join(f"{i / 120:.6f}\n" for i in range(121)),
    "back.txt": "0\n0.5\n0.4\n1\n",
    "words.txt": "zero\none\n",
    "cases.txt": "0.3\n2\n0\n4\nY\n1\n1\n3\n1000000\n1\n0\n",
    "short.txt": "0.3\n",
    "e387.dat": "E387\n1.0 0.0\n0.5 0.06\n0.1 0.03\n0.0 0.0\n0.1 -0.02\n0.5 -0.03\n1.0 0.0\n",
}
VALUES = {
    "-n": ["2", "5", "40", "100", "161", "1", "x", "1000001"],
    "-s": ["1", "2", "3", "4", "equal", "cosine", "half-cosine-le", "Half-Cosine-TE", "5"],
    "--frame": ["chord", "naca", "NACA", "body"],
    "--computational-points": ["40", "100", "400", "1"],
    "--mean-line-a": ["0", "0.5", "0.8", "1", "1.5"],
    "--te": ["closed", "0", "0.002", "0.01", "2", "x"],
    "--chord": ["1", "0.3", "250", "0", "-1"],
    "--rotate": ["0", "5", "-3.5", "nan"],
    "--pivot": ["0", "0.25", "0.5"],
    "--offset": ["0,0", "1.5,-2", "1", "a,b"],
    "--upstream": ["2", "3.5", "0"],
    "--downstream": ["2", "4", "-1"],
    "--mach": ["0.2", "0.5", "-0.3", "1"],
    "--mesh-size": ["0.01", "0.002", "0"],
    "--farfield": ["10", "25", "-3"],
    "--units": ["mm", "cm", "m", "in", "ft"],
    "--stations": list(FILES)[:4] + ["missing.txt", ""],
    "--eppler-cases": ["cases.txt", "short.txt", "missing.txt"],
    "--lock-wait": ["0", "5", "-1"],
    "--mean-line-constants": ["published", "computed", "x"],
    "--flap": ["0.7,0.5t,10", "0.75,0,-5", "0.7,1.2t,10"],
    "--thickness": ["0.1", "0.15", "0"],
    "--camber": ["0", "0.03", "0.3"],
    "--thickness-scale": ["0.8", "1.2", "0"],
    "--camber-scale": ["0.5", "2", "nan"],
    "--te-gap": ["0.01,0.8", "0,0.5", "0.6,0.5"],
    "--le-radius": ["1.5,0.1", "0.8,0.2", "0,0.1"],
    "--blend": ["0012,0.3", "65-212,0.5", "24x,0.3"],
    "--fit": ["cst:8", "naca", "cst:99"],
}
# The options of the operations and the others a line takes seldom: each would otherwise stand
# in a quarter of the lines.
SELDOM = {"--lock-wait", "--mean-line-constants", "--flap", "--thickness", "--camber",
          "--thickness-scale", "--camber-scale", "--te-gap", "--le-radius", "--blend", "--fit",
          "--unit-chord", "--use-fit", "--normalise", "--compress"}
FLAGS = ["--no-redistribution", "--farfield-box", "--dxf-spline", "--scr-spline",
         "--with-points", "--plot-mean-line", "--summary", "-q", "--unit-chord", "--use-fit",
         "--normalise", "--compress"]

FIXED = [
    [], ["2412"], ["--version"], ["-x", "2412"], ["--pionts=5", "2412"], ["2412", "-n"],
    ["--quiet=yes", "2412"], ["--", "-n"], ["NACA", "2412", "naca", "0012"], ["-n40", "-s1", "2412"],
    ["--points=61", "--spacing=half-cosine-le", "--format=selig", "--output=-", "2412"],
    ["-f", "ises", "--mach", "0.3", "-o", "-", "23012"], ["--mach", "0.3", "2412"],
    ["--pivot", "0.3", "2412"], ["--mean-line-a", "0.5", "2412"], ["--mean-line-a", "0.5", "65-212"],
    ["--frame", "naca", "--no-redistribution", "2412"], ["--stations", "stations.txt", "-n", "5", "2412"],
    ["-f", "geo", "--farfield-box", "2412"], ["--plot-mean-line", "2412"],
    ["-o", "-", "2412", "0012"], ["--plot", "-", "2412", "0012"], ["-o", "-", "--plot", "-", "2412"],
    ["-o", "out/", "0006", "0009", "0012", "2412", "4412"], ["-o", "wing.dat", "2412", "0012"],
    ["-f", "scr", "-o", "wing.dat", "2412"], ["-o", "same.svg", "--plot", "same.svg", "2412"],
    ["--frame", "chord", "--no-redistribution", "-n", "40", "2412"],
    ["-f", "eppler", "--eppler-cases", "cases.txt", "-o", "-", "2412"],
    ["-f", "json", "--with-points", "--units", "mm", "-o", "-", "65-212"],
    ["--summary", "-q", "2412", "65-415"], ["--plot", "w.svg", "--plot-mean-line", "4415"],
    ["-f", "ises", "--frame", "chord", "0012", "9999"], ["-n", "1000000", "-f", "led", "biconvex:0.06"],
    # The datasets, coordinate files, wings and the help's topics.
    ["--sweep", "4-digit m=0:1 p=4 t=12", "-o", "out/"],
    ["--sweep", "4-digit m=0:1 p=4 t=12", "-f", "hdf5", "-o", "d.h5"],
    ["--sweep", "4-digit m=0:1 p=4 t=12", "--count", "3"], ["--count", "0", "2412"],
    ["--sample", "4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", "--count", "2", "--seed", "3", "-f",
     "hdf5", "--compress", "-o", "c.h5"],
    ["--sample", "4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", "-f", "hdf5"],
    ["--sweep", "4-digit m=0:1 p=4 t=12", "2412"], ["--compress", "2412"],
    ["-f", "hdf5", "--plot", "p.svg", "2412"], ["-f", "hdf5", "-o", "-", "2412"],
    ["e387.dat", "-o", "-"], ["--input", "e387.dat", "--normalise", "-f", "selig", "-o", "-"],
    ["-n", "30", "e387.dat", "-o", "-"], ["--frame", "naca", "e387.dat"], ["--normalise", "2412"],
    ["--input", ""], ["--wing", "w.txt"], ["--loft", "ruled", "2412"], ["-f", "stl", "2412"],
    ["--thickness", "0.1", "--thickness-scale", "2", "2412"], ["--use-fit", "2412"],
    ["--fit", "cst:8", "--use-fit", "-f", "json", "-o", "-", "2412"],
    ["--help", "all"], ["--help", "cad"], ["--help=colours"],
]


# The options a format takes (by its name), and the values each refuses, last in VALUES.
FORMAT_OPTIONS = {"--upstream": {"ises", "2"}, "--downstream": {"ises", "2"},
                  "--mach": {"ises", "2"}, "--eppler-cases": {"eppler", "3"},
                  "--mesh-size": {"geo"}, "--farfield": {"geo"}, "--farfield-box": {"geo"},
                  "--dxf-spline": {"dxf"}, "--scr-spline": {"scr", "7"},
                  "--units": {"geo", "dxf", "csv", "json"}, "--with-points": {"json"}}
REFUSED = {"-n": 3, "-s": 1, "--frame": 1, "--computational-points": 1, "--mean-line-a": 1,
           "--te": 2, "--chord": 2, "--rotate": 1, "--pivot": 0, "--offset": 2, "--upstream": 1,
           "--downstream": 1, "--mach": 1, "--mesh-size": 1, "--farfield": 1, "--units": 1,
           "--stations": 4, "--eppler-cases": 2, "--lock-wait": 1, "--mean-line-constants": 1,
           "--flap": 1, "--thickness": 1, "--camber": 1, "--thickness-scale": 1,
           "--camber-scale": 1, "--te-gap": 1, "--le-radius": 1, "--blend": 1, "--fit": 1}


def random_value(rng: random.Random, option: str) -> str:
    values = VALUES[option]
    good = values[:len(values) - REFUSED[option]] or values
    return rng.choice(values if rng.random() < 0.08 else good)


def random_line(rng: random.Random, only_frame: str | None = None) -> list[str]:
    line: list[str] = []
    fmt = rng.choice(FORMATS[:-1] if rng.random() < 0.98 else FORMATS)
    line += rng.choice([["-f", fmt], [f"--format={fmt}"], [f"-f{fmt}"]])
    frame = only_frame or rng.choice(["chord", "naca", None])
    if frame:
        line += ["--frame", frame]
    designations = rng.sample(DESIGNATIONS[:-3] if rng.random() < 0.95 else DESIGNATIONS,
                              rng.choice([1, 1, 1, 2, 3, 6]))
    six = any(d.startswith("6") for d in designations)
    for option in VALUES:
        if only_frame and option == "--frame":
            continue
        taken = fmt in FORMAT_OPTIONS.get(option, {fmt}) and option not in SELDOM
        if option == "--mean-line-a":
            taken = six
        if option in ("--computational-points",):
            taken = frame == "chord"
        if rng.random() < (0.25 if taken else 0.01):
            value = random_value(rng, option)
            line += [f"{option}={value}"] if option.startswith("--") and rng.random() < 0.3 \
                else [option, value]
    for flag in FLAGS:
        taken = fmt in FORMAT_OPTIONS.get(flag, {fmt}) and flag not in SELDOM
        if flag == "--no-redistribution":
            taken = frame == "chord"
        if rng.random() < (0.2 if taken else 0.01):
            line.append(flag)
    if "--farfield-box" in line and rng.random() < 0.9:
        line += ["--farfield", "12"]
    if "--pivot" in line and rng.random() < 0.9:
        line += ["--rotate", "4"]
    count = len(designations)
    destination = rng.choice(["-", "-", None, "out/", "wing.x"])
    if destination and (count == 1 or destination == "out/"):
        line += ["-o", destination]
    if rng.random() < 0.1 or ("--plot-mean-line" in line and rng.random() < 0.9):
        line += ["--plot", "-" if count == 1 and destination != "-" else "plots/"]
    if "--stations" in " ".join(line):
        line = [a for i, a in enumerate(line) if a not in ("-n", "-s") and
                (i == 0 or line[i - 1] not in ("-n", "-s"))] if rng.random() < 0.9 else line
    return line + (["--"] if rng.random() < 0.1 else []) + designations


def run(binary: str, folder: str, arguments: list[str]) -> tuple:
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, text in FILES.items():
        with open(os.path.join(folder, name), "w") as file:
            file.write(text)
    try:
        done = subprocess.run([binary, *arguments], cwd=folder, capture_output=True, timeout=60,
                              stdin=subprocess.DEVNULL)
        result = (done.returncode, done.stdout, done.stderr)
    except subprocess.TimeoutExpired:
        result = ("timeout", b"", b"")
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as file:
                files[os.path.relpath(path, folder)] = file.read()
    return (*result, files)


def deliberate(arguments: list[str], old: tuple, new: tuple) -> str | None:
    if any(a == "-h" or a.startswith("--help") for a in arguments):
        return "help text"
    if arguments == ["--version"]:
        return "the commit built"
    refused = old[0] == new[0] == 2 and old[1] == new[1] == b"" and old[3] == new[3]
    if refused and "--pivot" in " ".join(arguments) and "--rotate" not in " ".join(arguments) \
            and b"--pivot is the point" in new[2]:
        return "order of two refusals"
    # --compress is a column of the format rows now, checked with the other options' formats.
    if refused and b"--compress is for -f hdf5" in old[2] and b" is for -f " in new[2]:
        return "order of two refusals"
    return None


def compare(job: tuple) -> tuple:
    index, old_binary, new_binary, arguments, scratch = job
    folder = os.path.join(scratch, f"line-{index:05d}")
    old = run(old_binary, folder, arguments)
    new = run(new_binary, folder, arguments)
    shutil.rmtree(folder, ignore_errors=True)
    if old == new:
        return index, arguments, None, old[0]
    reason = deliberate(arguments, old, new)
    what = [name for name, a, b in zip(("exit", "stdout", "stderr", "files"), old, new) if a != b]
    return index, arguments, reason or what, old[0], old, new


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--frame", choices=["chord", "naca"], default=None)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    fixed = FIXED + [["--help"], ["-h", "2412"]]
    if options.frame:
        fixed = [line for line in fixed
                 if any(a == "--frame" and b == options.frame for a, b in zip(line, line[1:]))]
    lines = fixed + [random_line(rng, options.frame) for _ in range(options.count)]
    old_binary, new_binary = (os.path.realpath(b) for b in (options.old, options.new))
    same = deliberate_count = differences = 0
    statuses: dict = {}
    with tempfile.TemporaryDirectory() as scratch:
        jobs = [(i, old_binary, new_binary, line, scratch) for i, line in enumerate(lines)]
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            for index, arguments, outcome, status, *runs in pool.map(compare, jobs):
                statuses[status] = statuses.get(status, 0) + 1
                if outcome is None:
                    same += 1
                elif isinstance(outcome, str):
                    deliberate_count += 1
                else:
                    differences += 1
                    old, new = runs
                    print(f"difference in {', '.join(outcome)}: kestrel {' '.join(arguments)}")
                    print(f"  old: {old[0]} {old[2].decode(errors='replace')[:300]!r}")
                    print(f"  new: {new[0]} {new[2].decode(errors='replace')[:300]!r}")
    print(f"seed {seed}: {len(lines)} command lines, {same} the same, {deliberate_count} "
          f"deliberate changes, {differences} differences; exit statuses of the old binary: "
          + ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items(), key=str)))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
