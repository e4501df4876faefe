#!/usr/bin/env python3
"""Runs two kestrel binaries through the same piped dialogues and reports every difference.

Each dialogue is a list of answer lines (and any station file it reads). Both binaries run it
in a scratch folder of the same path, with the answers on standard input; the exit code, the
transcript (standard output), standard error and every file left in the folder must be byte
for byte the same. The dialogues are the answer lists of the whole-program tests and random
ones made from a seed. Exit status 0 means no differences.

Usage: compare_dialogues.py OLD_BINARY NEW_BINARY [--count N] [--seed S] [--keep-failures DIR]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import dataclasses
import difflib
import math
import os
import random
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

TIMEOUT_SECONDS = 20
DIFF_LINES = 14        # lines of each short diff in the report
SHOWN_LINE_LENGTH = 160  # longer transcript lines are cut in the report

# Start values of the program limits (src/driver/limits.h).
DEFAULT_COMPUTATIONAL_POINTS = 100
DEFAULT_AIRFOIL_LIMIT = 400
LARGEST_LIMIT = 1_000_000

FORMAT_EXTENSIONS = {1: ".led", 2: ".dat", 3: ".epp", 4: ".wib", 5: ".sd", 6: ".vsa", 7: ".scr"}

# Lines a number question answers with "Redo from start" (and asks again).
NOT_NUMBERS = ["abc", "1,2", "nan", "inf", "-inf", "1e39", "12x", "--1", ".", "+", "e5", "1 2",
               "0x10", "\"3\"", "?", "y"]


# ---------------------------------------------------------------------------------------------
# Dialogues


@dataclasses.dataclass
class Dialogue:
    """One run's input: the answer lines and the files the folder holds before the run."""

    label: str
    answers: list[bytes]
    files: dict[str, bytes] = dataclasses.field(default_factory=dict)
    final_newline: bool = True

    def stdin(self) -> bytes:
        text = b"\n".join(self.answers)
        if self.answers and self.final_newline:
            text += b"\n"
        return text


class Script:
    """The answers planned so far for one random dialogue, and what the program holds."""

    def __init__(self, rng: random.Random):
        self.rng = rng
        self.answers: list[bytes] = []
        self.files: dict[str, bytes] = {}
        self.computational_points = DEFAULT_COMPUTATIONAL_POINTS
        self.airfoil_limit = DEFAULT_AIRFOIL_LIMIT

    def say(self, *answers: str | bytes) -> None:
        for answer in answers:
            self.answers.append(answer if isinstance(answer, bytes) else answer.encode())

    def chance(self, probability: float) -> bool:
        return self.rng.random() < probability

    def pick(self, choices):
        return self.rng.choice(choices)

    def new_file(self, name: str, contents: bytes) -> str:
        """Adds a file under a name not used yet in this dialogue; returns that name."""
        # A dialogue that starts again reads its files at different limits: one file each.
        unique, n = name, 1
        while unique in self.files:
            n += 1
            unique = f"{n}-{name}"
        self.files[unique] = contents
        return unique

    def number(self, text: str) -> None:
        """Answers a number question, now and then after a refused line or in another spelling."""
        if self.chance(0.06):
            self.say(self.pick(NOT_NUMBERS))
        self.say(self.spelled(text) if self.chance(0.12) else text)

    def spelled(self, text: str) -> str:
        """The same number written another way the program reads as the same float."""
        try:
            float(text)
        except ValueError:
            return text
        forms = [" " + text, text + " ", "\t" + text + "  "]
        if text and text[0] not in "+-" and not any(c in text for c in "eEdD"):
            forms += ["+" + text, text + "E0", text + "d0", "0" + text]
            if "." not in text:
                forms += [text + ".", text + ".000"]
        return self.pick(forms)


def random_decimal(rng: random.Random, low: float, high: float, places: int) -> str:
    return f"{rng.uniform(low, high):.{places}f}"


# ---- reset question and the limits dialogue -------------------------------------------------


def gen_reset(s: Script) -> None:
    if s.chance(0.22):
        s.say(s.pick(["y", "Y", " y"]))
        gen_limits(s)
    else:
        s.say(s.pick(["", "", "n", "N", "no", "x", "yes"]))


def limit_targets(s: Script) -> tuple[int | None, int | None]:
    """New computational points and airfoil limit (None: unchanged), computational <= airfoil."""
    mode = s.pick(["small", "small", "normal", "normal", "normal", "large"])
    if mode == "small":
        comp = s.pick([2, 3, 4, 5, 8])
        limit = s.pick([comp, comp, 3, 5, 10, 30, 400])
    elif mode == "normal":
        comp = s.pick([10, 20, 50, 60, 100, 150, 200])
        limit = s.pick([200, 250, 400, 500, 800])
    else:
        comp = s.pick([300, 500, 1000, 2000])
        limit = s.pick([2000, 2500, 3000])
    limit = max(limit, comp)
    which = s.pick(["both", "both", "computational", "airfoil"])
    if which == "computational" and comp > s.airfoil_limit:
        which = "both"
    if which == "airfoil" and limit < s.computational_points:
        which = "both"
    return (comp if which != "airfoil" else None, limit if which != "computational" else None)


def refused_limit(s: Script, is_computational: bool) -> str:
    """A limit the program refuses ("1e6.5" with "Redo from start", the others with a message)."""
    wrong = ["0", "1", "1.5", "-4", str(LARGEST_LIMIT + 1), "1e6.5"]
    if is_computational:
        wrong.append(str(s.airfoil_limit + 1))
    elif s.computational_points > 2:
        wrong.append(str(s.computational_points - 1))
    return s.pick(wrong)


def change_limit(s: Script, menu_answer: str, value: int, is_computational: bool) -> None:
    s.number(menu_answer)
    if s.chance(0.15):
        s.say(refused_limit(s, is_computational))
    s.number(str(value))
    if is_computational:
        s.computational_points = value
    else:
        s.airfoil_limit = value


def gen_limits(s: Script) -> None:
    comp, limit = limit_targets(s)
    # Raise the airfoil limit before the computational points that need it, lower it after.
    order = []
    if comp is not None:
        order.append(("1", comp, True))
    if limit is not None:
        order.append(("2", limit, False))
    if comp is not None and limit is not None and comp > s.airfoil_limit:
        order.reverse()
    if s.chance(0.1):
        s.number(s.pick(["5", "3", "-2"]))  # no such limit: the menu question comes again
    for menu_answer, value, is_computational in order:
        change_limit(s, menu_answer, value, is_computational)
    s.number(s.pick(["0", "", "0", "0.4", "-0.3"]))


# ---- family and spacing menus ---------------------------------------------------------------


def family_of(value: float) -> int | None:
    """The family the program's table selects for an answer; None starts the dialogue again."""
    if value == 0:
        value = 1
    for bound in range(1, 9):
        if bound == 6:
            if value == 6:
                return 6
        elif value <= bound:
            return bound
    return None


def gen_family(s: Script) -> int:
    if s.chance(0.1):
        text = s.pick(["", "0", "-3", "1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "-0"])
    else:
        text = str(s.rng.randint(1, 8))
    s.number(text)
    return family_of(float(text or "0"))


def gen_restarting_family(s: Script) -> None:
    s.number(s.pick(["9", "10", "8.5", "99", "1e6"]))


def gen_spacing(s: Script) -> float:
    if s.chance(0.08):
        text = s.pick(["", "0", "2.5", "-1", "7", "5.5", "4.0"])
    else:
        text = str(s.rng.randint(1, 6))
    s.number(text)
    value = float(text or "0")
    return 4.0 if value == 0 else value


# ---- stations, one generator per spacing ----------------------------------------------------


def point_count(s: Script, typical_top: int = 200) -> int:
    limit = s.airfoil_limit
    roll = s.rng.random()
    if roll < 0.08:
        count = s.pick([2, 3])
    elif roll < 0.95:
        count = s.rng.randint(2, min(typical_top, limit))
    else:
        count = s.rng.randint(2, min(2000, limit))
    return min(count, limit)


def say_point_count(s: Script, count: int) -> None:
    if s.chance(0.1):
        s.say(s.pick(["0", "1", "1.5", "-5", str(s.airfoil_limit + 1), "", "1e9"]))
    s.number(str(count))


def gen_generated_stations(s: Script) -> None:
    say_point_count(s, point_count(s))


def station_values(s: Script, count: int, odd_ends: bool) -> list[str]:
    """Stations from 0 to 1 in increasing order; now and then out of order or beyond 0 to 1."""
    inner = sorted(s.rng.random() for _ in range(count - 2))
    if s.chance(0.08):
        s.rng.shuffle(inner)
    values = [0.0] + inner + [1.0]
    if odd_ends and s.chance(0.1):
        values = s.pick([[v * 1.5 - 0.2 for v in values], list(reversed(values))])
    places = s.pick([3, 4, 6, 7])
    return [f"{v:.{places}f}" for v in values]


def station_file_text(s: Script, values: list[str]) -> bytes:
    separator = s.pick(["\n", "\r\n", " ", ",", "\t", "mixed"])
    if separator != "mixed":
        return (separator.join(values) + s.pick(["\n", "", "\n\n"])).encode()
    text = ""
    for value in values:
        text += value + s.pick([" ", "\n", ", ", "\t", "\r\n", "  ,  "])
    return text.encode()


def unusable_station_file(s: Script) -> str:
    """The name of a station file the program refuses (the file added where it should exist)."""
    case = s.pick(["missing", "letters", "one value", "too many", "too large", "folder",
                   "empty name", "empty file"])
    if case == "missing":
        return s.pick(["missing.txt", "nowhere.dat"])
    if case == "folder":
        return "."
    if case == "empty name":
        return ""
    contents = {
        "letters": b"0\n0.5\nhalf\n1\n",
        "one value": b"0.5\n",
        "too many": b"\n".join(b"0.5" for _ in range(s.airfoil_limit + 1)),
        "too large": b"0 1e39 1\n",
        "empty file": b"",
    }[case]
    return s.new_file("bad-" + case.replace(" ", "-") + ".txt", contents)


def gen_station_file(s: Script) -> None:
    if s.chance(0.2):
        s.say(unusable_station_file(s))
    contents = station_file_text(s, station_values(s, point_count(s, 120), True))
    s.say(s.new_file(s.pick(["stations.txt", "xc.dat", "STATIONS", "st 1.txt"]), contents))


def gen_manual_stations(s: Script) -> None:
    count = min(s.pick([2, 3, 4, 5, 7, 9, 12, 15, 25]), s.airfoil_limit)
    say_point_count(s, count)
    values = station_values(s, count, False)
    if s.chance(0.15):
        wrong = list(values)
        wrong[s.pick([0, -1])] = s.pick(["0.5", "0.1", "0.99"])
        for value in wrong:
            s.number(value)
    for value in values:
        s.number(value)


def gen_stations(s: Script, spacing: float) -> None:
    if spacing == 6:
        gen_manual_stations(s)
    elif spacing == 5:
        gen_station_file(s)
    elif spacing < 5:
        gen_generated_stations(s)
    # Any other spacing asks for no stations at all.


# ---- the designation, one generator per family ----------------------------------------------


def thickness_digits(s: Script) -> str:
    if s.chance(0.08):
        return s.pick(["0", "1.5", "45", "99", "-6", "", "0.01"])
    return str(s.rng.randint(4, 30))


def camber_digit(s: Script) -> str:
    if s.chance(0.06):
        return s.pick(["0.5", "-2", "12", ""])
    return str(s.pick([0, 0, 1, 2, 2, 3, 4, 6, 9]))


def say_overflowing_digits(s: Script, digits: list[str]) -> None:
    """Digits whose surfaces overflow in the redistribution: the program asks them again."""
    for digit in digits:
        s.number(digit)
    s.say("")  # redistribute, which overflows


def gen_four_digit_digits(s: Script) -> None:
    s.number(camber_digit(s))
    s.number(str(s.rng.randint(0, 9)) if s.chance(0.1) else str(s.rng.randint(1, 7)))
    s.number(thickness_digits(s))


def gen_four_digit(s: Script) -> None:
    if s.chance(0.04):
        say_overflowing_digits(s, ["1e30", "4", "12"])
    gen_four_digit_digits(s)


def gen_five_digit(s: Script) -> None:
    first = camber_digit(s)
    s.number(first)
    if first not in ("0", "") and s.chance(0.12):
        s.say(s.pick(["9", "0", "-1", "8.5", "20"]))  # out of range: asked again
    s.number(s.pick(["1", "2", "3", "4", "5", "6", "8", "2.5"]))
    s.number(s.pick(["0", "0", "1", "1", "2", "-1", "0.5"]))
    s.number(thickness_digits(s))


def gen_appended_number(s: Script) -> None:
    s.number(s.pick(["6", "6", "0", "3", "9", "4", "1.5"]))
    if s.chance(0.12):
        s.say(s.pick(["0", "10", "-1", "12", ""]))  # out of range: asked again
    s.number(s.pick(["3", "4", "5", "2", "1", "9", "4.5", "0.5"]))


def gen_modified_four_digit(s: Script) -> None:
    gen_four_digit_digits(s)
    gen_appended_number(s)


def gen_modified_five_digit(s: Script) -> None:
    gen_five_digit(s)
    gen_appended_number(s)


def gen_series16(s: Script) -> None:
    s.number(s.pick(["16", "16", "16", "0", "99"]))
    s.number(camber_digit(s))
    s.number(thickness_digits(s))


def mean_line_answer(s: Script) -> None:
    if s.chance(0.08):
        s.say(s.pick(["1e39", "-1e40"]))  # beyond the float range: asked again
    s.say(s.pick(["", "", "0", "0.3", "0.5", "0.8", "1", "abc", "0.5xyz", "1.5", " 0.6"]))


def gen_series6_digits(s: Script, families: list[str], asks_mean_line: bool) -> None:
    s.number(s.pick(["6", "6", "6", "0", "5"]))
    s.number(s.pick(families) if s.chance(0.9) else s.pick(["2", "8", "9", "0"]))
    third = s.pick(["0", "0", "1", "2", "2", "4", "6"])
    s.number(third)
    s.number(s.pick(["6", "8", "9", "10", "12", "12", "15", "18", "21"])
             if s.chance(0.9) else thickness_digits(s))
    if asks_mean_line and third != "0":
        mean_line_answer(s)


def gen_series6(s: Script) -> None:
    if s.chance(0.04):
        say_overflowing_digits(s, ["6", "1e30", "2", "12", ""])
    gen_series6_digits(s, ["3", "4", "5", "6", "7"], asks_mean_line=True)


def gen_series6a(s: Script) -> None:
    gen_series6_digits(s, ["3", "4", "5"], asks_mean_line=False)


def gen_biconvex(s: Script) -> None:
    if s.chance(0.12):
        s.say(s.pick(["0", "", "-0", "0.0"]))  # a ratio of 0: asked again
    if s.chance(0.08):
        s.number(s.pick(["1", "2", "-0.1", "0.5"]))
    else:
        s.number(random_decimal(s.rng, 0.01, 0.3, s.pick([2, 3, 4])))


FAMILY_DIGITS = {
    1: gen_four_digit,
    2: gen_five_digit,
    3: gen_modified_four_digit,
    4: gen_modified_five_digit,
    5: gen_series16,
    6: gen_series6,
    7: gen_series6a,
    8: gen_biconvex,
}


# ---- redistribution, preview and output file ------------------------------------------------


def gen_bypass(s: Script) -> None:
    s.say(s.pick(["y", "Y", "n", "N", "", "", "yes", "x"]))


def gen_preview(s: Script) -> None:
    if s.chance(0.6):
        s.say(s.pick(["n", "N", "n"]))
        return
    s.say(s.pick(["y", "Y", "", "x"]))
    s.say(s.pick(["y", "Y", "n", "N", "", "q"]))


def gen_format_choice(s: Script) -> tuple[str, int | None]:
    """The format answer and the format it selects (None: no writer, an empty file)."""
    if s.chance(0.1):
        return s.pick([("", 1), ("0", 1), ("1.4", 1), ("2.5", 3), ("8", None), ("-2", None),
                       ("6.6", 7)])
    number = s.rng.randint(1, 7)
    return str(number), number


def refused_output_name(s: Script) -> str:
    return s.pick(["", "nodir/wing.led", ".", "a,b.led", "\"\""])


def output_base_name(s: Script) -> str:
    return s.pick(["wing", "out", "WING", "naca", "a b", "x"])


def gen_output_name(s: Script, fmt: int | None) -> str:
    """Answers the file-name question; returns the name the program opens."""
    if s.chance(0.1):
        s.say(refused_output_name(s))
    if fmt == 7 and s.chance(0.3):
        name = output_base_name(s) + s.pick([".txt", ".Scr", "", ".led", "SCR"])
    else:
        name = output_base_name(s) + FORMAT_EXTENSIONS.get(fmt, ".out")
        if fmt == 7 and s.chance(0.5):
            name = name[:-3] + "SCR"
    if s.chance(0.08):
        s.files[name] = b"an existing file of that name\r\n"
    if s.chance(0.08):
        s.say("\"" + name + "\"")
    else:
        s.say(name)
    return name


# ---- the questions of the formats, one generator per format ---------------------------------


def gen_ises(s: Script) -> None:
    s.number(s.pick(["", "2", "3", "1.5", "0"]))
    s.number(s.pick(["", "2", "4", "2.5"]))
    if s.chance(0.12):
        s.say(s.pick(["1", "1.5", "-2", "-1"]))  # no domain width: asked again
    s.number(s.pick(["", "0.2", "0.5", "0.75", "0", "-0.3", "0.99"]))


def gen_eppler_angles(s: Script) -> int:
    """The angle count and the angles; returns the count."""
    if s.chance(0.15):
        s.number(s.pick(["", "0", "-1", "0.5"]))
        return 0
    count = s.rng.randint(1, 14)
    if s.chance(0.12):
        s.say(s.pick(["15", "2.5", "20", "14.5"]))  # refused: asked again
    s.number(str(count))
    for _ in range(count):
        s.number(random_decimal(s.rng, -5, 15, s.pick([0, 1, 2])))
    return count


def gen_roughness(s: Script) -> None:
    if s.chance(0.1):
        s.say("?")
    if s.chance(0.25):
        s.say(s.pick(["7", "-1", "1e39", "9"]))  # refused: asked again
    s.say(s.pick(["", "0", "2", "4", "6", "6.9", "abc", "3.5"]))


# Transition answers and the type the program makes of them (anything outside 1 to 4 is 3).
TRANSITION_ANSWERS = [("", 3), ("1", 1), ("2", 2), ("2", 2), ("3", 3), ("4", 4), ("4", 4),
                      ("5", 3), ("2.5", 2.5), ("abc", 3), ("4x", 4), ("0", 3)]


def gen_transition(s: Script, fixed_cases: int) -> int:
    """One combination's transition type; returns the fixed-transition cases so far."""
    while True:
        if s.chance(0.1):
            s.say("?")  # the options, then the question again
        text, kind = s.pick(TRANSITION_ANSWERS)
        s.say(text)
        if kind == 2:
            if fixed_cases == 2:
                continue  # only two fixed-transition cases: a message, the question again
            fixed_cases += 1
            s.number(random_decimal(s.rng, 0.05, 0.9, 2))
            s.number(random_decimal(s.rng, 0.05, 0.9, 2))
        if kind == 4:
            gen_roughness(s)
        return fixed_cases


def gen_re_card(s: Script) -> None:
    text = s.pick(["", "0", "1", "2", "3", "4", "5", "2.5"])
    s.number(text)
    combinations = max(float(text or "0"), 1.0)
    printout = s.pick(["", "1", "2", "2", "3"])
    s.number(printout)
    if printout == "2":
        s.number(s.pick(["", "1", "2", "3", "5"]))
    fixed_cases = 0
    for _ in range(math.floor(combinations)):
        s.number(s.pick(["1000000", "500000", "3e6", "2.5E5", "", "123456"]))
        fixed_cases = gen_transition(s, fixed_cases)


def gen_eppler(s: Script) -> None:
    s.number(s.pick(["", "0", "0.3", "0.15", "0.7"]))
    if gen_eppler_angles(s) == 0:
        return
    s.say(s.pick(["", "y", "n", "N", "x"]))    # moment coefficient printout
    s.number(s.pick(["", "1", "2", "3"]))      # angle reference
    s.number(s.pick(["", "1", "2", "5"]))      # velocity ratios or Cp
    s.say(s.pick(["", "y", "Y", "n"]))         # plot of the distributions
    gen_re_card(s)
    s.say(s.pick(["", "y", "n", "N"]))         # CD-CL plot
    flap = s.pick(["", "n", "y", "Y"])
    s.say(flap)
    if flap in ("y", "Y"):
        s.number(random_decimal(s.rng, 0.6, 0.9, 2))
        s.number(s.pick(["0", "0.01", "-0.01"]))
        s.number(s.pick(["10", "-5", "20.5"]))


def has_script_extension(name: str) -> bool:
    last = name[-3:] if len(name) > 3 else name
    return last in ("SCR", "scr")


def gen_autocad(s: Script, name: str) -> None:
    if has_script_extension(name):
        return
    if s.chance(0.1):
        s.say(refused_output_name(s))
    s.say(s.pick(["wing2.scr", "second.SCR", "plain.txt", name]))


def gen_format_questions(s: Script, fmt: int | None, name: str) -> None:
    if fmt == 2:
        gen_ises(s)
    elif fmt == 3:
        gen_eppler(s)
    elif fmt == 7:
        gen_autocad(s, name)


# ---- hostile lines and whole random dialogues -----------------------------------------------


def hostile_line(rng: random.Random) -> bytes:
    """A line no question expects: odd text, odd bytes, odd lengths (never a '/' or newline)."""
    kind = rng.randrange(14)
    if kind == 0:
        return bytes(rng.choice(b"abcxyzQ,\"'? \t") for _ in range(rng.randint(1, 12)))
    if kind == 1:
        return rng.choice([b"1,2", b"\"2,4", b"\"", b"\"12", b"\"\"", b"'", b","])
    if kind == 2:
        return rng.choice([b"1e39", b"-1e39", b"1e-50", b"-0", b"nan", b"inf", b"1D400",
                           b"3.4028236e38", b"1e38", b"-1e30"])
    if kind == 3:
        return b"9" * rng.choice([40, 500, 5000, 70000])
    if kind == 4:
        return b"\x01\x07\b\x1b[2J\x1b[31m\x7f"
    if kind == 5:
        return b"ab\0cd" if rng.random() < 0.5 else b"\0"
    if kind == 6:
        return rng.choice([b"\xff\xfe\xc3\x28\xa0\xa1", "\u00e9\u00e8 \u2603".encode(), b"\xc0"])
    if kind == 7:
        allowed = [c for c in range(256) if c not in (ord("\n"), ord("/"))]
        return bytes(rng.choice(allowed) for _ in range(rng.randint(1, 30)))
    if kind == 8:
        return rng.choice([b" ", b"\t", b"  \t  ", b"\r", b"12\r", b"y\r"])
    if kind == 9:
        return rng.choice([b"?", b"??", b"+", b"-", b".", b"e", b"1e", b"1e+", b".5", b"5.",
                           b"+.5e-1", b"0012", b"1.5.2"])
    if kind == 10:
        return str(rng.choice([-1, 0, 1, 2, 3, 7, 9, 15, 100, 401, 1000000])).encode()
    if kind == 11:
        return rng.choice([b"y", b"n", b"Y", b"N", b"", b"yes", b"no"])
    if kind == 12 and rng.random() < 0.08:
        return b"x" * ((1 << 20) + rng.randint(1, 10))  # beyond the answer length limit
    return rng.choice([b"wing.led", b"..", b".", b"-", b"stations.txt", b"a b c"])


def sprinkle_hostile_lines(s: Script) -> None:
    for _ in range(s.rng.randint(1, 3)):
        s.answers.insert(s.rng.randint(0, len(s.answers)), hostile_line(s.rng))


def random_lines_dialogue(s: Script) -> None:
    """A run made of random lines only, plausible ones among them."""
    for _ in range(s.rng.randint(3, 40)):
        s.say(hostile_line(s.rng))


# ---- putting a random dialogue together ------------------------------------------------------


def gen_section_dialogue(s: Script) -> None:
    for _ in range(s.rng.choices([0, 1, 2], weights=[88, 9, 3])[0]):
        gen_reset(s)
        gen_restarting_family(s)
        gen_stations(s, gen_spacing(s))
    gen_reset(s)
    family = gen_family(s)
    gen_stations(s, gen_spacing(s))
    FAMILY_DIGITS[family](s)
    gen_bypass(s)
    gen_preview(s)
    format_answer, fmt = gen_format_choice(s)
    name = gen_output_name(s, fmt)
    s.number(format_answer)
    gen_format_questions(s, fmt, name)


def random_dialogue(seed: int, index: int) -> Dialogue:
    rng = random.Random(f"{seed}:{index}")
    s = Script(rng)
    if s.chance(0.03):
        random_lines_dialogue(s)
    else:
        gen_section_dialogue(s)
        if s.chance(0.12):
            sprinkle_hostile_lines(s)
    if s.chance(0.04):
        del s.answers[rng.randint(0, len(s.answers)):]  # the input ends early
    return Dialogue(f"random #{index}", s.answers, s.files, final_newline=not s.chance(0.05))


# ---- answer lists of the whole-program tests (tests/program/*.cpp) --------------------------

FIVE_STATIONS = b"0\n0.25\n0.5\n0.75\n1\n"
SEVEN_STATIONS = b"0\n0.1\n0.25\n0.5\n0.75\n0.9\n1\n"

TEST_DIALOGUES = [
    ("default run", ["", "", "", "61", "2", "4", "12", "", "n", "out.led", ""], {}),
    ("typed stations", ["", "", "6", "5", "0", "0.25", "0.5", "0.75", "1", "0", "0", "12", "y",
                        "n", "wing.led", ""], {}),
    ("refused empty and folder names",
     ["", "", "", "5", "0", "0", "12", "y", "n", "", ".", "wing.led", ""], {}),
    ("ISES, 5-digit", ["", "2", "", "21", "2", "3", "0", "12", "", "n", "wing.dat", "2", "", "3",
                       "0.5"], {}),
    ("Eppler with every card",
     ["", "6", "", "21", "6", "4", "2", "12", "0.5", "", "n", "wing.epp", "3", "0.5", "2", "0",
      "4", "", "", "", "y", "2", "2", "3", "1000000", "?", "2", "0.3", "0.5", "500000", "4", "?",
      "2", "", "y", "0.75", "0", "10"], {}),
    ("Eppler at five stations",
     ["", "", "", "5", "0", "0", "12", "y", "n", "wing.epp", "3", "0.5", "2", "0", "4", "", "",
      "", "y", "", "", "1000000", "", "", "y", "0.75", "0", "10"], {}),
    ("Eppler without angles", ["", "", "", "5", "0", "0", "12", "y", "n", "wing.epp", "2.5", "",
                               ""], {}),
    ("WIBCO, modified 5-digit", ["", "4", "1", "11", "2", "3", "0", "12", "6", "3", "y", "n",
                                 "wing.wib", "4"], {}),
    ("Loftsman SD, biconvex", ["", "8", "2", "9", "0.1", "y", "n", "wing.sd", "5"], {}),
    ("VSAERO, 16-series", ["", "5", "3", "15", "16", "2", "12", "", "n", "wing.vsa", "6"], {}),
    ("AutoCAD with a refused first name", ["", "3", "1", "11", "0", "0", "12", "6", "3", "y", "N",
                                           "wing.txt", "7", "wing.scr"], {}),
    ("limits, manual stations, preview",
     ["y", "1", "50", "2", "500", "0", "1", "6", "3", "0.5", "0.4", "1", "0", "0.4", "1", "2",
      "4", "12", "n", "", "y", "wing.led", "1"], {}),
    ("stations file after a missing one, 6A",
     ["", "7", "5", "missing.txt", "stations.txt", "6", "5", "2", "10", "", "", "n", "wing.led",
      ""], {"stations.txt": FIVE_STATIONS}),
    ("family 9 restarts", ["", "9", "", "11", "", "1", "", "21", "0", "0", "12", "", "n",
                           "wing.led", "0"], {}),
    ("6-series 65-212 a=0.5", ["n", "6", "4", "61", "6", "5", "2", "12", "", "", "n", "wing.led",
                               "1"], {}),
    ("6A-series 64A010", ["n", "7", "4", "61", "6", "4", "0", "10", "", "n", "wing.led", "1"], {}),
    ("modified 5-digit 23112-63", ["n", "4", "4", "21", "2", "3", "1", "12", "6", "3", "n", "n",
                                   "wing.led", "1"], {}),
    ("Eppler, 6-series from a station file",
     ["", "6", "5", "stations.txt", "6", "4", "2", "12", "0.5", "", "n", "wing.epp", "3", "0.5",
      "2", "0", "4", "", "", "", "y", "2", "2", "3", "1000000", "2", "0.3", "0.5", "500000", "4",
      "2", "", "y", "0.75", "0", "10"], {"stations.txt": SEVEN_STATIONS}),
    ("overflowing digits asked again",
     ["", "", "", "21", "1e30", "4", "12", "", "0", "0", "1e38", "", "2", "4", "12", "", "n",
      "out.led", ""], {}),
    ("format 8 leaves an empty file", ["", "", "", "5", "0", "0", "12", "y", "n", "out.led", "8"],
     {}),
]


def test_dialogues() -> list[Dialogue]:
    return [Dialogue(f"test list: {label}", [a.encode() for a in answers], dict(files))
            for label, answers, files in TEST_DIALOGUES]


# ---------------------------------------------------------------------------------------------
# Running and comparing


@dataclasses.dataclass
class Outcome:
    exit_code: int | None  # None: killed at the time limit
    stdout: bytes
    stderr: bytes
    files: dict[str, tuple]


def remove_folder(folder: str) -> None:
    """Removes a scratch folder, also where a run left a folder without write permission."""
    def retry(function, path, _error) -> None:
        os.chmod(os.path.dirname(path) or ".", 0o700)
        function(path)

    if sys.version_info >= (3, 12):
        shutil.rmtree(folder, onexc=retry)
    else:
        shutil.rmtree(folder, onerror=retry)


def prepare_folder(folder: str, files: dict[str, bytes]) -> None:
    if os.path.lexists(folder):
        remove_folder(folder)
    os.makedirs(folder)
    for name, contents in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(contents)


def snapshot_folder(folder: str) -> dict[str, tuple]:
    """Every entry below the folder: (kind, permission bits, contents or link target)."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder)
            info = os.lstat(path)
            mode = stat.S_IMODE(info.st_mode)
            if stat.S_ISLNK(info.st_mode):
                entries[relative] = ("link", mode, os.readlink(path).encode())
            elif stat.S_ISDIR(info.st_mode):
                entries[relative] = ("folder", mode, b"")
            elif stat.S_ISREG(info.st_mode):
                with open(path, "rb") as file:
                    entries[relative] = ("file", mode, file.read())
            else:
                entries[relative] = ("special", mode, b"")
    return entries


def run_binary(binary: str, dialogue: Dialogue, folder: str) -> Outcome:
    prepare_folder(folder, dialogue.files)
    env = {"TERM": "dumb", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    process = subprocess.Popen([binary], cwd=folder, env=env, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        stdout, stderr = process.communicate(dialogue.stdin(), timeout=TIMEOUT_SECONDS)
        exit_code = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        stdout, stderr = process.communicate()
        exit_code = None
    return Outcome(exit_code, stdout, stderr, snapshot_folder(folder))


def describe_exit(code: int | None) -> str:
    if code is None:
        return f"killed after {TIMEOUT_SECONDS} s"
    if code < 0:
        return f"signal {-code}"
    return str(code)


def shown_lines(data: bytes) -> list[str]:
    lines = []
    for line in data.decode("utf-8", "backslashreplace").split("\n"):
        line = line.replace("\r", "\\r")
        if len(line) > SHOWN_LINE_LENGTH:
            line = line[:SHOWN_LINE_LENGTH] + f"... ({len(line)} characters)"
        lines.append(line)
    return lines


def first_difference(old: bytes, new: bytes) -> int:
    for at, (a, b) in enumerate(zip(old, new)):
        if a != b:
            return at
    return min(len(old), len(new))


@dataclasses.dataclass
class Difference:
    aspect: str        # "exit", "stdout", "stderr" or "file NAME"
    lines: list[str]   # what differs, with a short diff


def bytes_diff(aspect: str, old: bytes, new: bytes) -> Difference:
    """A heading and a short unified diff of two byte strings that differ."""
    heading = (f"{aspect}: differs from byte {first_difference(old, new)} "
               f"(old {len(old)} bytes, new {len(new)} bytes)")
    diff = list(difflib.unified_diff(shown_lines(old), shown_lines(new), "old", "new", n=1,
                                     lineterm=""))[2:]
    if len(diff) > DIFF_LINES:
        diff = diff[:DIFF_LINES] + [f"... ({len(diff) - DIFF_LINES} more diff lines)"]
    return Difference(aspect, [heading] + ["    " + line for line in diff])


def file_difference(name: str, old: tuple | None, new: tuple | None) -> Difference | None:
    aspect = f"file {name!r}"
    if new is None:
        return Difference(aspect, [f"{aspect}: only after the old binary ({old[0]})"])
    if old is None:
        return Difference(aspect, [f"{aspect}: only after the new binary ({new[0]})"])
    if old[:2] != new[:2]:
        return Difference(aspect, [f"{aspect}: old {old[0]} {oct(old[1])}, "
                                   f"new {new[0]} {oct(new[1])}"])
    if old[2] != new[2]:
        return bytes_diff(aspect, old[2], new[2])
    return None


def differences(old: Outcome, new: Outcome) -> list[Difference]:
    found = []
    if old.exit_code is None or new.exit_code is None or old.exit_code != new.exit_code:
        # A run stopped at the time limit counts as a difference even when both were stopped.
        found.append(Difference("exit", [f"exit: old {describe_exit(old.exit_code)}, "
                                         f"new {describe_exit(new.exit_code)}"]))
    if old.stdout != new.stdout:
        found.append(bytes_diff("stdout", old.stdout, new.stdout))
    if old.stderr != new.stderr:
        found.append(bytes_diff("stderr", old.stderr, new.stderr))
    for name in sorted(set(old.files) | set(new.files)):
        difference = file_difference(name, old.files.get(name), new.files.get(name))
        if difference:
            found.append(difference)
    return found


@dataclasses.dataclass
class Comparison:
    index: int
    dialogue: Dialogue
    old: Outcome
    new: Outcome
    differences: list[Difference]


def compare_one(index: int, dialogue: Dialogue, old_binary: str, new_binary: str,
                scratch: str) -> Comparison:
    # Both runs use the same folder path, one after the other, so that no path can differ.
    folder = os.path.join(scratch, f"dialogue-{index:05d}")
    old = run_binary(old_binary, dialogue, folder)
    new = run_binary(new_binary, dialogue, folder)
    remove_folder(folder)
    return Comparison(index, dialogue, old, new, differences(old, new))


# ---------------------------------------------------------------------------------------------
# Reporting


def shown_answer(answer: bytes) -> str:
    """The answer as Python text, or as bytes where it is not UTF-8; long ones cut short."""
    shown = answer[:24] if len(answer) > 60 else answer
    try:
        text = repr(shown.decode("utf-8"))
    except UnicodeDecodeError:
        text = repr(shown)
    return text + (f"...({len(answer)} bytes)" if len(answer) > 60 else "")


def report_difference(c: Comparison) -> None:
    d = c.dialogue
    aspects = ", ".join(difference.aspect for difference in c.differences)
    print(f"--- dialogue {c.index} ({d.label}) differs in: {aspects}")
    ending = "" if d.final_newline else " (no newline after the last answer)"
    print(f"  answers{ending}: [" + ", ".join(shown_answer(a) for a in d.answers) + "]")
    for name, contents in sorted(d.files.items()):
        print(f"  file given: {name!r} ({len(contents)} bytes)")
    for difference in c.differences:
        for line in difference.lines:
            print("  " + line)


def write_tree(folder: str, entries: dict[str, tuple]) -> None:
    os.makedirs(folder, exist_ok=True)
    for name, (kind, _mode, contents) in sorted(entries.items()):
        path = os.path.join(folder, name)
        if kind == "folder":
            os.makedirs(path, exist_ok=True)
        elif kind == "file":
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(contents)


def keep_failure(c: Comparison, keep_dir: str) -> None:
    """Writes what is needed to look into one difference and to run the dialogue again."""
    base = os.path.join(keep_dir, f"dialogue-{c.index:05d}")
    os.makedirs(base, exist_ok=True)
    with open(os.path.join(base, "answers.txt"), "wb") as out:
        out.write(c.dialogue.stdin())
    with open(os.path.join(base, "differences.txt"), "w") as out:
        lines = [line for difference in c.differences for line in difference.lines]
        out.write(c.dialogue.label + "\n" + "\n".join(lines) + "\n")
    write_tree(os.path.join(base, "given"), {n: ("file", 0, b) for n, b in c.dialogue.files.items()})
    for side, outcome in (("old", c.old), ("new", c.new)):
        folder = os.path.join(base, side)
        write_tree(os.path.join(folder, "folder"), outcome.files)
        for name, data in (("stdout", outcome.stdout), ("stderr", outcome.stderr),
                           ("exit", describe_exit(outcome.exit_code).encode() + b"\n")):
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


def executable(path: str) -> str:
    full = os.path.abspath(path)
    if not (os.path.isfile(full) and os.access(full, os.X_OK)):
        raise argparse.ArgumentTypeError(f"{path} is not an executable file")
    return full


def parse_arguments(argv: list[str]) -> argparse.Namespace:
    parser = argparse.ArgumentParser(
        description="Compare two kestrel binaries over many piped dialogues.")
    parser.add_argument("old_binary", type=executable)
    parser.add_argument("new_binary", type=executable)
    parser.add_argument("--count", type=int, default=300,
                        help="random dialogues to run besides the test lists (default 300)")
    parser.add_argument("--seed", type=int, default=None,
                        help="seed of the random dialogues (default: chosen and printed)")
    parser.add_argument("--keep-failures", metavar="DIR",
                        help="write answers, transcripts and files of each differing dialogue")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="dialogues run at the same time (default: the processor count)")
    return parser.parse_args(argv)


def main(argv: list[str]) -> int:
    args = parse_arguments(argv)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(10**9)
    dialogues = test_dialogues() + [random_dialogue(seed, i) for i in range(args.count)]
    print(f"old: {args.old_binary}\nnew: {args.new_binary}\n"
          f"seed: {seed}, dialogues: {len(dialogues)} ({len(TEST_DIALOGUES)} test lists, "
          f"{args.count} random), workers: {args.jobs}", flush=True)

    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="kestrel-compare-") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(compare_one, i, d, args.old_binary, args.new_binary, scratch)
                       for i, d in enumerate(dialogues)]
            results = [future.result() for future in futures]
    elapsed = time.monotonic() - started

    differing = [c for c in results if c.differences]
    for c in differing:
        report_difference(c)
        if args.keep_failures:
            keep_failure(c, args.keep_failures)
    completed = sum(1 for c in results if c.old.exit_code == 0)
    print(f"dialogues run: {len(results)}")
    print(f"dialogues with 0 differences: {len(results) - len(differing)}")
    print(f"dialogues with differences: {len(differing)}")
    print(f"completed with exit 0 (old binary): {completed} of {len(results)} "
          f"({100.0 * completed / max(len(results), 1):.1f}%)")
    print(f"time: {elapsed:.1f} s")
    if differing and args.keep_failures:
        print(f"kept in: {os.path.abspath(args.keep_failures)}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
