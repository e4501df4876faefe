#!/usr/bin/env python3
"""Runs two kestrel binaries through the same piped dialogues and reports every difference.

Each dialogue is a list of answer lines (and any station file it reads). Both binaries run it
in a scratch folder of the same path, with the answers on standard input; the exit code, the
transcript (standard output), standard error and every file left in the folder must be byte
for byte the same. The dialogues are the answer lists of the whole-program tests and random
ones made from a seed.

The new binary refuses a few answers the old one took (see "Deliberate changes" below). The
random answers keep clear of those, and a dialogue that still meets one is counted as a
deliberate change, not as a difference: its new transcript departs from the old one first at
one of those refusals, the answer refused justifies it, and after it the new binary goes on
as the old one does without that answer. A dialogue that makes a reflexed 5-digit section,
whose mean line the new binary builds from its own definition, is counted apart in the same
way. Exit status 0 means no other differences.

Usage: compare_dialogues.py OLD_BINARY NEW_BINARY [--count N] [--seed S] [--keep-failures DIR]
                            [--jobs J] [--verbose] [--with-new-refusals]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import dataclasses
import difflib
import math
import os
import random
import re
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

TIMEOUT_SECONDS = 20
DIFF_LINES = 14        # lines of each short diff in the report
SHOWN_LINE_LENGTH = 160  # longer transcript lines are cut in the report

# Start values of the program limits (src/dialogue/limits.h).
DEFAULT_COMPUTATIONAL_POINTS = 100
DEFAULT_AIRFOIL_LIMIT = 400
LARGEST_LIMIT = 1_000_000

FORMAT_EXTENSIONS = {1: ".led", 2: ".dat", 3: ".epp", 4: ".wib", 5: ".sd", 6: ".vsa", 7: ".scr"}

# Lines a number question answers with "Redo from start" (and asks again).
NOT_NUMBERS = ["abc", "1,2", "nan", "inf", "-inf", "1e39", "12x", "--1", ".", "+", "e5", "1 2",
               "0x10", "\"3\"", "?", "y"]

UTF8_BYTE_ORDER_MARK = b"\xef\xbb\xbf"
LONGEST_ANSWER = 1 << 20  # longer answer lines are refused with "Redo from start"

# ---------------------------------------------------------------------------------------------
# How the program reads an answer (src/dialogue/questions.cpp, src/console/transcript_console.cpp)

NUMBER_TEXT = re.compile(rb"[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?")
NEAREST_FLOAT_LIMIT = 3.4028235677973366e38  # from here on, the nearest float is infinite


def to_float32(value: float) -> float | None:
    """The float nearest to a value; None where that is infinite."""
    if not math.isfinite(value) or abs(value) >= NEAREST_FLOAT_LIMIT:
        return None
    try:
        return struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:
        return None


def number_from_text(text: bytes) -> float | None:
    """The float of a whole number text as the program reads it; None: not a number."""
    if not NUMBER_TEXT.fullmatch(text):
        return None
    return to_float32(float(text.replace(b"D", b"E").replace(b"d", b"e").decode()))


def line_as_read(line: bytes) -> bytes | None:
    """The answer the program takes from an input line; None: too long, "Redo from start"."""
    if len(line) > LONGEST_ANSWER:
        return None
    return line[:-1] if line.endswith(b"\r") else line


def number_read(text: bytes) -> float | None:
    """The value a number question takes from the answer as read; None: "Redo from start"."""
    text = text.strip(b" \t")
    return 0.0 if not text else number_from_text(text)


def text_read(text: bytes) -> bytes | None:
    """The text a text question takes from the answer as read; None: "Redo from start"."""
    text = text.lstrip(b" \t").rstrip(b" ")
    if len(text) >= 2 and text[:1] == b'"' and text[-1:] == b'"':
        return text[1:-1]
    return None if b"," in text else text


def number_answer(line: bytes) -> float | None:
    """The value a number question takes from an input line; None: "Redo from start"."""
    text = line_as_read(line)
    return None if text is None else number_read(text)


def text_answer(line: bytes) -> bytes | None:
    """The text a text question takes from an input line; None: "Redo from start"."""
    text = line_as_read(line)
    return None if text is None else text_read(text)


def is_redone_everywhere(line: bytes) -> bool:
    """Whether every question, number or text, answers the line with "Redo from start"."""
    return number_answer(line) is None and text_answer(line) is None


def has_control_character(name: bytes) -> bool:
    return any(c < 0x20 or c == 0x7F for c in name)


def spacing_of(value: float) -> float:
    return 4.0 if value == 0 else value


def is_accepted_spacing(value: float) -> bool:
    return spacing_of(value) in (1.0, 2.0, 3.0, 4.0, 5.0, 6.0)


def format_of(value: float) -> int | None:
    """The format a format answer selects (src/writers/format_menu.cpp); None: no writer."""
    if value == 0:
        value = 1.0
    selector = round(value + 1.0)  # rounds half to even, as nearbyint does
    if selector == 1:
        return 1
    return selector - 1 if 2 <= selector <= 8 else None


# ---------------------------------------------------------------------------------------------
# Dialogues


@dataclasses.dataclass
class Dialogue:
    """One run's input: the answer lines and the files the folder holds before the run."""

    label: str
    answers: list[bytes]
    files: dict[str, bytes] = dataclasses.field(default_factory=dict)
    final_newline: bool = True
    # Further names of given files (hard links): new name -> the given file's name.
    links: dict[str, str] = dataclasses.field(default_factory=dict)

    def stdin(self) -> bytes:
        text = b"\n".join(self.answers)
        if self.answers and self.final_newline:
            text += b"\n"
        return text


class Script:
    """The answers planned so far for one random dialogue, and what the program holds."""

    def __init__(self, rng: random.Random, new_refusals: bool = False):
        self.rng = rng
        self.answers: list[bytes] = []
        # What asks each answer: "number" (askNumber) or "text" (askText).
        self.kinds: list[str] = []
        self.files: dict[str, bytes] = {}
        self.links: dict[str, str] = {}
        self.computational_points = DEFAULT_COMPUTATIONAL_POINTS
        self.airfoil_limit = DEFAULT_AIRFOIL_LIMIT
        # Also answers the new binary refuses where the old one went on (--with-new-refusals).
        self.new_refusals = new_refusals
        self.generated_points = 0  # the stations of the section: generated ones, or 0

    def say(self, *answers: str | bytes, kind: str = "text") -> None:
        """Answers text questions (or, with kind="number", number questions) as given."""
        for answer in answers:
            self.answers.append(answer if isinstance(answer, bytes) else answer.encode())
            self.kinds.append(kind)

    def say_number(self, *answers: str | bytes) -> None:
        self.say(*answers, kind="number")

    def refuse_now_and_then(self) -> bool:
        """Whether to give here an answer only the new rules refuse (--with-new-refusals)."""
        return self.new_refusals and self.chance(0.06)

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
            self.say_number(self.pick(NOT_NUMBERS))
        self.say_number(self.spelled(text) if self.chance(0.12) else text)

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
        s.say_number(refused_limit(s, is_computational))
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
    """A spacing the new rules take: exactly one of 1 to 6, or 0 (an empty answer) for 4."""
    if s.refuse_now_and_then():
        s.say_number(s.pick(["2.5", "-1", "7", "5.5", "0.5", "1e6", "-4"]))  # asked again
    if s.chance(0.08):
        text = s.pick(["", "0", "-0", "4.0", "6.000", "1E0", "5.", "+3", "2d0", "1e-50"])
    else:
        text = str(s.rng.randint(1, 6))
    s.number(text)
    return spacing_of(number_answer(text.encode()))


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
        s.say_number(s.pick(["0", "1", "1.5", "-5", str(s.airfoil_limit + 1), "", "1e9"]))
    s.number(str(count))


def gen_generated_stations(s: Script) -> None:
    s.generated_points = point_count(s)
    say_point_count(s, s.generated_points)


def station_positions(s: Script, count: int, shape: str) -> list[float]:
    """`count` positions from 0 to 1 (in any order) of one of several shapes."""
    if shape == "cosine":
        return [0.5 - 0.5 * math.cos(math.pi * i / max(count - 1, 1)) for i in range(count)]
    if shape == "steps":
        return [i / max(count - 1, 1) for i in range(count)]
    if shape == "near 0":
        power = s.pick([2, 3, 6])
        return [s.rng.random() ** power for _ in range(count)]
    if shape == "near 1":
        power = s.pick([2, 3, 6])
        return [1 - s.rng.random() ** power for _ in range(count)]
    if shape == "about a point":
        centre, width = s.rng.random(), s.pick([0.001, 0.01, 0.1])
        return [min(max(s.rng.gauss(centre, width), 0.0), 1.0) for _ in range(count)]
    return [s.rng.random() for _ in range(count)]


def station_text(k: int, places: int, spelling: str) -> str:
    """The station k / 10**places written exactly, in one of the spellings the program reads."""
    fixed = f"{k // 10 ** places}.{k % 10 ** places:0{places}d}"
    if spelling == "trimmed":
        return fixed.rstrip("0").rstrip(".") or "0"
    if spelling == "no leading 0":
        return fixed[1:] if fixed.startswith("0.") else fixed
    if spelling == "exponent":
        return f"{k}E-{places}"
    if spelling == "d exponent":
        return f"{k}d-{places}"
    if spelling == "plus":
        return "+" + fixed
    return fixed


def station_values(s: Script, count: int, from_zero_to_one: bool) -> list[str]:
    """About `count` stations (at least 2), each above the one before, all from 0 to 1.

    Spread at random, clustered near 0, near 1 or about a point, cosine, equal steps or packed
    a few float steps apart; the first is 0, and with from_zero_to_one the last is 1, otherwise
    it may be left out.
    """
    shape = s.pick(["random", "random", "near 0", "near 1", "about a point", "cosine", "steps",
                    "tight"])
    places = 7 if shape == "tight" else s.pick([3, 4, 5, 6, 7])
    scale = 10 ** places
    if shape == "tight":
        # A few float steps apart (about 1e-7), at 0, at 1 or anywhere between.
        step = s.pick([1, 1, 2, 3, 10])
        width = step * (count - 1)
        first = s.pick([0, scale - width, s.rng.randint(0, scale - width)])
        ints = [first + step * i for i in range(count)]
    else:
        ints = sorted({min(max(round(x * scale), 0), scale)
                       for x in station_positions(s, count, shape)})
    # A station list always starts at the leading edge (the new rules refuse any other).
    ints = [0] + [k for k in ints if k > 0]
    if from_zero_to_one or s.chance(0.6):
        ints = [k for k in ints if k < scale] + [scale]
    elif s.chance(0.3) and ints and ints[-1] == scale:
        ints = ints[:-1]
    if len(ints) < 2:
        ints = [0, scale] if from_zero_to_one else [0, s.rng.randint(1, scale)]
    while len(ints) > max(count, 2):  # the ends added one or two: no more than asked for
        del ints[s.rng.randrange(1, len(ints) - 1)]
    spellings = ["fixed", "fixed", "fixed", "trimmed", "no leading 0", "exponent", "d exponent",
                 "plus"]
    if s.chance(0.8):
        spellings = [s.pick(spellings[:4])]
    return [station_text(k, places, s.pick(spellings)) for k in ints]


def new_rule_breaking_values(s: Script) -> list[str]:
    """Stations the new rules refuse: one beyond 0 to 1, one not above the one before, or a
    first one that is not 0."""
    values = station_values(s, s.rng.randint(3, 30), True)
    case = s.pick(["beyond", "reversed", "repeated", "swapped", "no leading edge"])
    if case == "no leading edge":
        return values[1:]
    if case == "beyond":
        values[s.rng.randrange(len(values))] = s.pick(["1.5", "-0.25", "1.0001", "-1e-3", "7"])
    elif case == "reversed":
        values.reverse()
    elif case == "repeated":
        at = s.rng.randrange(1, len(values))
        values[at] = values[at - 1]
    else:
        at = s.rng.randrange(1, len(values))
        values[at - 1], values[at] = values[at], values[at - 1]
    return values


def station_file_text(s: Script, values: list[str]) -> bytes:
    separator = s.pick(["\n", "\r\n", " ", ",", "\t", "mixed"])
    lead = s.pick(["", "", "", "\n", "  ", "\r\n\t"])
    if separator != "mixed":
        return (lead + separator.join(values) + s.pick(["\n", "", "\n\n"])).encode()
    text = lead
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
    count = s.airfoil_limit + 1  # one more than the program holds, each above the one before
    contents = {
        "letters": b"0\n0.5\nhalf\n1\n",
        "one value": b"0.5\n",
        "too many": "\n".join(station_text(round(i * 10**7 / (count - 1)), 7, "fixed")
                              for i in range(count)).encode(),
        "too large": b"0 1e39 1\n",
        "empty file": b"",
    }[case]
    return s.new_file("bad-" + case.replace(" ", "-") + ".txt", contents)


def gen_station_file(s: Script) -> None:
    if s.chance(0.2):
        s.say(unusable_station_file(s))
    if s.refuse_now_and_then():
        s.say(s.new_file("refused.txt", station_file_text(s, new_rule_breaking_values(s))))
    contents = station_file_text(s, station_values(s, point_count(s, 120), s.chance(0.5)))
    if s.refuse_now_and_then():
        contents = UTF8_BYTE_ORDER_MARK + contents  # the old binary refuses the first value
    s.say(s.new_file(s.pick(["stations.txt", "xc.dat", "STATIONS", "st 1.txt"]), contents))


def gen_manual_stations(s: Script) -> None:
    values = station_values(s, min(s.pick([2, 3, 4, 5, 7, 9, 12, 15, 25]), s.airfoil_limit),
                            True)
    say_point_count(s, len(values))
    if s.chance(0.15):
        # Each value above the one before, but the first not 0 or the last not 1: the program
        # asks every point again.
        wrong = list(values)
        first_gap, last_gap = number_from_text(values[1].encode()), \
            1.0 - number_from_text(values[-2].encode())
        if first_gap > 0.002 and (last_gap <= 0.002 or s.chance(0.5)):
            wrong[0] = f"{first_gap * s.pick([0.25, 0.5, 0.75]):.4f}".rstrip("0")
        elif last_gap > 0.002:
            wrong[-1] = f"{1.0 - last_gap * s.pick([0.25, 0.5, 0.75]):.4f}".rstrip("0")
        for value in wrong:
            s.number(value)
    refused_at = s.rng.randrange(len(values)) if s.refuse_now_and_then() else None
    for at, value in enumerate(values):
        if at == refused_at:
            # Refused by the new rules only; the same point is asked again.
            s.say_number(s.pick(["1.5", "-0.5", "2"] + ([values[at - 1]] if at > 0 else [])))
        s.number(value)


def gen_stations(s: Script, spacing: float) -> None:
    s.generated_points = 0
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


def overflows_surely(s: Script) -> bool:
    """Whether digits of 1e30 overflow in the redistribution for the stations at hand.

    Not so for a few stations, nor for every station file or number of computational points:
    the answers after them would meet other questions.
    """
    return s.generated_points >= 50 and s.computational_points == DEFAULT_COMPUTATIONAL_POINTS


def say_overflowing_digits(s: Script, digits: list[str]) -> None:
    """Digits whose surfaces overflow, then an empty text answer: the digits come again.

    That answer is the bypass question of the 4-digit section (redistribute, which overflows)
    and the mean line of the 6-series one (a = 1; it overflows before the bypass question).
    """
    for digit in digits:
        s.number(digit)
    s.say("")


def gen_four_digit_digits(s: Script) -> None:
    s.number(camber_digit(s))
    s.number(str(s.rng.randint(0, 9)) if s.chance(0.1) else str(s.rng.randint(1, 7)))
    s.number(thickness_digits(s))


def gen_four_digit(s: Script) -> None:
    if overflows_surely(s) and s.chance(0.06):
        say_overflowing_digits(s, ["1e30", "4", "12"])
    gen_four_digit_digits(s)


def gen_five_digit(s: Script) -> None:
    first = camber_digit(s)
    s.number(first)
    if first not in ("0", "") and s.chance(0.12):
        s.say_number(s.pick(["9", "0", "-1", "8.5", "20"]))  # out of range: asked again
    s.number(s.pick(["1", "2", "3", "4", "5", "6", "8", "2.5"]))
    s.number(s.pick(["0", "0", "1", "1", "2", "-1", "0.5"]))
    s.number(thickness_digits(s))


def gen_appended_number(s: Script) -> None:
    s.number(s.pick(["6", "6", "0", "3", "9", "4", "1.5"]))
    if s.chance(0.12):
        s.say_number(s.pick(["0", "10", "-1", "12", ""]))  # out of range: asked again
    if s.refuse_now_and_then():
        s.say_number(s.pick(["7", "8", "9", "6.5"]))  # aft of 0.6, refused by the new rules
    s.number(s.pick(["3", "4", "5", "2", "1", "6", "4.5", "0.5"]))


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
    if s.refuse_now_and_then():
        s.say_number(s.pick(["40", "45", "99"]))  # no table supports it: refused by the new rules
    thickness = s.pick(["6", "8", "9", "10", "12", "12", "15", "18", "21"]) \
        if s.chance(0.9) else thickness_digits(s)
    value = number_answer(thickness.encode())
    s.number(thickness if value is None or value < 40 else "12")
    if asks_mean_line and third != "0":
        mean_line_answer(s)


def gen_series6(s: Script) -> None:
    if overflows_surely(s) and s.chance(0.06):
        say_overflowing_digits(s, ["6", "1e30", "2", "12"])
    gen_series6_digits(s, ["3", "4", "5", "6", "7"], asks_mean_line=True)


def gen_series6a(s: Script) -> None:
    gen_series6_digits(s, ["3", "4", "5"], asks_mean_line=False)


def gen_biconvex(s: Script) -> None:
    if s.chance(0.12):
        s.say_number(s.pick(["0", "", "-0", "0.0"]))  # a ratio of 0: asked again
    if s.refuse_now_and_then():
        s.say_number(s.pick(["0.001", "0.0001", "-0.0015"]))  # cancels: refused by the new rules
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


def gen_format_choice(s: Script) -> tuple[str, int]:
    """A format answer that selects a writer, and the format it selects."""
    if s.chance(0.12):
        text = s.pick(["", "0", "-0", "0.4", "-0.4", "0.5", "1.4", "1.5", "2.5", "3.5", "4.49",
                       "5.51", "6.6", "7.4", "7.5", "1e-3"])
    else:
        text = str(s.rng.randint(1, 7))
    return text, format_of(number_answer(text.encode()))


def gen_format_answer(s: Script, text: str) -> None:
    if s.refuse_now_and_then():
        # No writer: the new binary asks again, the old one wrote an empty file.
        s.say_number(s.pick(["8", "-2", "9", "-0.6", "7.6", "100", "-1e6"]))
    s.number(text)


def refused_output_name(s: Script) -> str:
    return s.pick(["", "nodir/wing.led", ".", "a,b.led", "\"\""])


def control_character_name(s: Script) -> bytes:
    """An output name the new rules refuse: it holds a control character."""
    return s.pick([b"wing\x01.led", b"\x1b[31mred.led", b"a\tb.led", b"del\x7f.led",
                   b"bell\x07", b"cr\rin.led", b"nul\0.led"])


def name_with_kept_copy(s: Script) -> str:
    """An output name the new rules refuse: a file with another hard link, written in place,
    beside the copy of its old text that a write cut short by a kill left."""
    name = s.new_file("linked.led", b"the old text\r\n")
    s.links["also-" + name] = name
    s.files[f".{name}.kestrel-old"] = b"the old text\r\n"
    return name


def output_base_name(s: Script) -> str:
    return s.pick(["wing", "out", "WING", "naca", "a b", "x", "aile-\u00e9", "-w"])


def gen_output_name(s: Script, fmt: int) -> str:
    """Answers the file-name question; returns the name the program opens."""
    if s.chance(0.1):
        s.say(refused_output_name(s))
    if s.refuse_now_and_then():
        s.say(control_character_name(s))
    if s.refuse_now_and_then():
        s.say(name_with_kept_copy(s))
    if fmt == 7 and s.chance(0.3):
        name = output_base_name(s) + s.pick([".txt", ".Scr", "", ".led", "SCR"])
    else:
        name = output_base_name(s) + FORMAT_EXTENSIONS[fmt]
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
        s.say_number(s.pick(["1", "1.5", "-2", "-1"]))  # no domain width: asked again
    s.number(s.pick(["", "0.2", "0.5", "0.75", "0", "-0.3", "0.99"]))


def gen_eppler_angles(s: Script) -> int:
    """The angle count and the angles; returns the count."""
    if s.chance(0.15):
        s.number(s.pick(["", "0", "-1", "0.5"]))
        return 0
    count = s.rng.randint(1, 14)
    if s.chance(0.12):
        s.say_number(s.pick(["15", "2.5", "20", "14.5"]))  # refused: asked again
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
    if s.refuse_now_and_then():
        s.say(control_character_name(s))
    s.say(s.pick(["wing2.scr", "second.SCR", "plain.txt", name]))


def gen_format_questions(s: Script, fmt: int, name: str) -> None:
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


def redone_line(rng: random.Random, at_number_question: bool) -> bytes:
    """A hostile line the question it meets answers with "Redo from start", old and new alike.

    A number question takes any line that is not a number; a text question (and any question)
    one with a comma outside quotes, or one beyond the answer length limit.
    """
    while True:
        line = hostile_line(rng)
        if at_number_question:
            if number_answer(line) is None:
                return line
            continue
        if len(line) <= LONGEST_ANSWER:
            at = rng.randint(0, len(line))
            line = line[:at] + b"," + line[at:]
        if is_redone_everywhere(line):
            return line


def sprinkle_hostile_lines(s: Script) -> None:
    """Hostile lines before some answers, each one asked again: the answers keep their place."""
    for _ in range(s.rng.randint(1, 3)):
        at = s.rng.randint(0, len(s.answers))
        kind = s.kinds[at] if at < len(s.answers) else "text"
        s.answers.insert(at, redone_line(s.rng, kind == "number"))
        s.kinds.insert(at, kind)


PLAUSIBLE_LINES = [b"", b"1", b"2", b"3", b"4", b" 2", b"3.0", b"n", b"y", b"N", b"-0"]


def is_harmless_anywhere(line: bytes) -> bool:
    """Whether old and new rules treat the line alike at whatever question it meets.

    As a number it may only be 0 to 4 (a spacing of 1 to 4, a format, no typed stations and no
    station file); as a text it may hold no control character (it may become a file name).
    """
    value = number_answer(line)
    text = text_answer(line)
    return ((value is None or value in (0.0, 1.0, 2.0, 3.0, 4.0))
            and (text is None or not has_control_character(text)))


def random_lines_dialogue(s: Script) -> None:
    """A run made of random lines only, plausible ones among them."""
    for _ in range(s.rng.randint(3, 40)):
        line = s.pick(PLAUSIBLE_LINES) if s.chance(0.3) else hostile_line(s.rng)
        while not is_harmless_anywhere(line):
            line = hostile_line(s.rng)
        s.say(line)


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
    gen_format_answer(s, format_answer)
    gen_format_questions(s, fmt, name)


def random_dialogue(seed: int, index: int, new_refusals: bool = False) -> Dialogue:
    rng = random.Random(f"{seed}:{index}")
    s = Script(rng, new_refusals)
    if s.chance(0.03):
        random_lines_dialogue(s)
    else:
        gen_section_dialogue(s)
        if s.chance(0.15):
            sprinkle_hostile_lines(s)
    if s.chance(0.04):
        end = rng.randint(0, len(s.answers))  # the input ends early
        del s.answers[end:], s.kinds[end:]
    return Dialogue(f"random #{index}", s.answers, s.files, final_newline=not s.chance(0.05),
                    links=s.links)


# ---- answer lists of the whole-program tests (tests/program/*.cpp), and of a few edges ------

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
     ["y", "1", "50", "2", "500", "0", "1", "6", "3", "0.2", "0.4", "1", "0", "0.4", "1", "2",
      "4", "12", "n", "", "y", "wing.led", "1"], {}),
    ("typed stations, the last not 1",
     ["", "", "6", "4", "0", "0.3", "0.6", "0.9", "0", "0.3", "0.6", "1", "0", "0", "12", "y",
      "n", "wing.led", ""], {}),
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
    ("format 1.4 is LED", ["", "", "", "5", "0", "0", "12", "y", "n", "out.led", "1.4"], {}),
    ("format 6.6 is AutoCAD", ["", "", "", "5", "0", "0", "12", "y", "n", "out.scr", "6.6"], {}),
    ("spacing 4.0", ["", "", "4.0", "5", "0", "0", "12", "y", "n", "out.led", ""], {}),
    ("spacing 1E0", ["", "", "1E0", "5", "0", "0", "12", "y", "n", "out.led", ""], {}),
    ("stations file without the ends 0 and 1",
     ["", "", "5", "inner.txt", "0", "0", "12", "", "n", "wing.led", ""],
     {"inner.txt": b"0.05 0.2 0.5 0.8 0.95\n"}),
    ("stations file clustered near 0",
     ["", "", "5", "near0.txt", "2", "4", "12", "", "n", "wing.led", ""],
     {"near0.txt": b"0\n1e-6\n1.0e-5\n.0001\n0.001\n0.01\n0.1\n1\n"}),
    ("stations file of two values a float step apart, no section",
     ["", "", "5", "close.txt", "0", "0", "12", ""], {"close.txt": b"0.9999998 0.9999999\n"}),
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


def prepare_folder(folder: str, files: dict[str, bytes], links: dict[str, str] | None = None
                   ) -> None:
    if os.path.lexists(folder):
        remove_folder(folder)
    os.makedirs(folder)
    for name, contents in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(contents)
    for name, target in (links or {}).items():
        os.link(os.path.join(folder, target), os.path.join(folder, name))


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
    prepare_folder(folder, dialogue.files, dialogue.links)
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


# ---------------------------------------------------------------------------------------------
# Deliberate changes: the refusals only the new binary makes
#
# Where the old binary went on with nonsense, the new one refuses with a line of its own and
# asks the same question again:
#   - a spacing other than exactly 1 to 6 (0, an empty answer, is 4);
#   - a format answer that selects no writer;
#   - station values, from a file or typed in, that lie outside 0 to 1 or not above the one
#     before, or a file whose first value is not 0 (the file name or that one point is asked
#     again);
#   - an output file name holding a control character (a byte below 0x20, or 0x7f);
#   - a format whose fixed field cannot hold a value of the file, such as 100 points in an
#     Eppler or WIBCO file (the old binary wrote "%" and the number; the format is asked
#     again);
#   - digits where the section's law does not hold: a modified thickness position above 6
#     (below 10), a 6- or 6A-series thickness of 40 or more, a biconvex ratio below 0.002 in
#     size (not 0);
#   - the name of a file written in place (it has another hard link) beside which stands the
#     copy of its old text, .NAME.kestrel-old, that a write cut short left.
# And one change leaves the transcript as it was: an AutoCAD script name refused for its
# extension is no longer created or emptied, so a file the old binary left empty under it is
# absent, or keeps the text it had (see script_name_left_alone).
# It reads a station file that starts with a UTF-8 byte-order mark, where the old one refused
# the first value. And a refusal of an output name (or of a station file whose name holds a
# control character) may be worded otherwise.
#
# A dialogue is a deliberate change when its new transcript first departs from the old one at
# such a line, the answer it refuses (or the file it reads) justifies it and the question comes
# again. After a refusal the two binaries read the following answers at different questions;
# so the old binary runs again without the refused answer (or with the mark taken off the
# file), and the new binary, its transcript without the refusal's lines, must go on exactly as
# that run does (see after_refusals). A refusal merely worded otherwise leaves the dialogue in
# step: that line is passed over and the rest must be the same.

# The reflexed 5-digit mean line (a third digit above 0 with a first digit not 0) is built
# from its own definition in the new binary, where the old one kept the standard line's break
# point: every number of such a section changes on purpose. A dialogue whose first departure
# comes after the answer that chose a reflexed line is counted apart as such a change and not
# followed further.

SPACING_PROMPT = b" Your Choice [4]? "
FIRST_DIGIT_PROMPT = b" Enter The First Digit Of The 5 Digit Designation? "
THIRD_DIGIT_PROMPT = b" Enter The Third Digit Of The 5 Digit Designation? "
FORMAT_PROMPT = b"                             Your Choice [1]? "
STATION_FILE_PROMPT = b" Enter Name Of File Containing Values? "
OUTPUT_NAME_PROMPT = b" Enter The Filename For Output Of The Coordinates? "
POINT_PROMPT = b"? "
POINT_LINE = re.compile(rb" Point Number +([0-9]+) = ")
REDO_LINE = b"Redo from start"

SPACING_REFUSAL = b" *** THE SPACING MUST BE ONE OF THE NUMBERS 1 TO 6 ***"
# Digits where the section's law does not hold, asked again by the new binary only.
APPENDED_PROMPT = b" Enter The Second Digit Of The Appended Number? "
TABULATED_THICKNESS_PROMPTS = [b" Enter The Last Two Digits Of The 6 Series Designation? ",
                               b" Enter The Last Two Digits Of The 6A Series Designation? "]
BICONVEX_PROMPT = b" Enter The Desired Thickness To Chord Ratio? "
POSITION_REFUSAL = b"  APPENDED SECOND DIGIT ABOVE 6, THE THICKNESS LAW DOES NOT HOLD AFT OF " \
                   b"0.6 CHORD: ENTER A VALUE ABOVE 0 AND UP TO 6"
THICKNESS_REFUSAL = b"  THICKNESS OF 40 PERCENT OR MORE, NO TABLE SUPPORTS IT: ENTER LESS THAN 40"
BICONVEX_REFUSAL = b"  THICKNESS RATIO BELOW 0.002 CANCELS IN SINGLE PRECISION, ENTER A " \
                   b"FRACTION OF THE CHORD SUCH AS 0.06"
FORMAT_REFUSAL = b" *** THE FORMAT MUST BE ONE OF THE NUMBERS 1 TO 7 ***"
# A format whose fixed field cannot hold a value of the file (the old binary wrote "%" and the
# number there): the value and the end of the field it passes (the largest, or for a negative
# value the most negative, since the minus sign takes a position).
FIELD_REFUSAL = re.compile(rb" \*\*\* THE .* (\S+) DOES NOT FIT ITS FIELD, WHICH HOLDS AT "
                           rb"(MOST|LEAST) (-?[0-9.]+), CHOOSE ANOTHER FORMAT \*\*\*")
# Stations that no spline can be fitted through: the old binary blamed the digits and asked
# them again, the new one names the stations and asks for them again. The two dialogues then
# ask different questions, so the comparison ends there.
DIGITS_BLAMED = b" *** NO SECTION CAN BE COMPUTED FOR THESE DIGITS ***"
STATIONS_BLAMED = b" *** NO SECTION CAN BE FITTED THROUGH THESE STATIONS, CHOOSE THEM AGAIN ***"
SPACING_MENU = b" You Have The Following Options For Coordinate Spacing:"
STATION_FILE_REFUSAL = re.compile(
    rb" \*\*\* CANNOT USE FILE (.*): value ([0-9]+) \((.*)\) "
    rb"(lies outside 0 to 1|does not lie above the value before it|is not 0) \*\*\*")
TYPED_STATION_REFUSAL = re.compile(
    rb" \*\*\* VALUE ([0-9]+) \((.*)\) "
    rb"(LIES OUTSIDE 0 TO 1|DOES NOT LIE ABOVE THE VALUE BEFORE IT), TRY AGAIN \*\*\*")
FIRST_VALUE_REFUSAL = re.compile(rb" \*\*\* CANNOT USE FILE (.*): value 1 is not a number \*\*\*")
ANY_STATION_FILE_REFUSAL = re.compile(rb" \*\*\* CANNOT USE FILE .* \*\*\*")
ANY_OUTPUT_NAME_REFUSAL = re.compile(rb" \*\*\* CANNOT CREATE FILE .* \*\*\*")
KEPT_COPY_REFUSAL = re.compile(
    rb" \*\*\* CANNOT CREATE FILE (.*): a write of it was cut short: (.*) holds its old text "
    rb"\(remove it once checked\) \*\*\*")
ANY_REFUSAL = re.compile(rb" \*\*\* .* \*\*\*")

STATION_SEPARATORS = re.compile(rb"[ \t\r\n,\f\v]+")
LONGEST_STATION_TEXT = 64


@dataclasses.dataclass
class Change:
    """One departure of the new transcript from the old one that a deliberate change explains."""

    category: str      # e.g. "spacing", "output-name message"
    line: int          # transcript line, from 1
    text: str          # what was refused, or how the line changed
    in_step: bool      # True: only the wording changed and the dialogue stays in step
    # To go on as the old binary would: the refused answer (as read) and the new transcript
    # lines (from, to) that refusing it added; or the station file read past its mark.
    refused: bytes | None = None
    added_lines: tuple[int, int] = (0, 0)
    marked_file: str | None = None
    # True: the dialogues ask different questions from here on and are not followed further.
    final: bool = False


def asked_again(following: list[bytes], prompt: bytes) -> bool:
    """Whether the question of `prompt` comes again in the next two lines."""
    return any(line.startswith(prompt) for line in following[:2])


def answer_after(line: bytes, prompt: bytes) -> bytes | None:
    """The answer echoed after `prompt` on a transcript line; None: not that question."""
    return line[len(prompt):] if line.startswith(prompt) else None


def first_station_break(contents: bytes) -> tuple[int, str] | None:
    """The first value of a station file that the new rules refuse, and how (None: none).

    Values past one the program refuses for other reasons (not a number, too long) are not
    looked at: the file is refused there, as before.
    """
    if contents.startswith(UTF8_BYTE_ORDER_MARK):
        contents = contents[len(UTF8_BYTE_ORDER_MARK):]
    before = first = None
    for k, token in enumerate((t for t in STATION_SEPARATORS.split(contents) if t), start=1):
        value = number_from_text(token) if len(token) <= LONGEST_STATION_TEXT else None
        if value is None:
            return None
        if not 0.0 <= value <= 1.0:
            return k, "lies outside 0 to 1"
        if before is not None and value <= before:
            return k, "does not lie above the value before it"
        before = value
        first = value if first is None else first
    # Only a list of at least two values is checked for its first one.
    if first is not None and first != 0.0 and before != first:
        return 1, "is not 0"
    return None


def typed_points(lines: list[bytes]) -> dict[int, float]:
    """The typed station each point number holds after the transcript lines given."""
    points: dict[int, float] = {}
    number = None
    for at, line in enumerate(lines):
        match = POINT_LINE.fullmatch(line)
        if match:
            number = int(match[1])
            continue
        answer = answer_after(line, POINT_PROMPT)
        if number is None or answer is None:
            continue
        following = lines[at + 1] if at + 1 < len(lines) else b""
        if following == REDO_LINE:
            continue
        if not TYPED_STATION_REFUSAL.fullmatch(following):
            value = number_read(answer)
            if value is not None:
                points[number] = value
        number = None
    return points


def shown(data: bytes) -> str:
    return shown_lines(data)[0]


def given_file(d: Dialogue, name: bytes) -> bytes | None:
    return d.files.get(name.decode("utf-8", "surrogateescape"))


def reflexed_line_before(lines: list[bytes], at: int) -> int | None:
    """The transcript line (from 1) before `at` whose answer chose a cambered reflexed 5-digit
    mean line, or None."""
    first_digit = None
    for n, text in enumerate(lines[:at]):
        answer = answer_after(text, FIRST_DIGIT_PROMPT)
        if answer is not None:
            first_digit = number_read(answer)
        answer = answer_after(text, THIRD_DIGIT_PROMPT)
        if answer is not None:
            third = number_read(answer)
            if third is not None and third > 0 and first_digit not in (None, 0.0):
                return n + 1
    return None


def reflexed_change(line: int) -> Change:
    return Change("reflexed mean line", line, "the reflexed line from its definition", False,
                  final=True)


def explain_departure(d: Dialogue, old: list[bytes], new: list[bytes], at: int
                      ) -> tuple[Change | None, str]:
    """The deliberate change that explains the first departure at line `at`, or why none does."""
    before = new[at - 1] if at > 0 else b""
    old_line = old[at] if at < len(old) else None
    new_line = new[at] if at < len(new) else None
    following = new[at + 1:at + 3]
    line = at + 1

    reflexed_at = reflexed_line_before(new, at)
    if reflexed_at is not None:
        return reflexed_change(reflexed_at), ""

    def new_refusal(category: str, prompt: bytes, justified) -> tuple[Change | None, str]:
        answer = answer_after(before, prompt)
        if answer is None or not asked_again(following, prompt):
            return None, f"line {line}: a {category} refusal, but not after that question"
        if not justified(answer):
            return None, f"line {line}: a {category} refusal of {shown(answer)!r}, which the " \
                         f"new rules do not call for"
        # The answer, the refusal and any line before the question comes again.
        again = next(n for n, text in enumerate(following) if text.startswith(prompt))
        return Change(category, line, f"refused {shown(answer)!r}", False, answer,
                      (at - 1, at + 1 + again)), ""

    def value_in(low: float, high: float, magnitude: bool = False):
        def justified(answer: bytes) -> bool:
            value = number_read(answer)
            return value is not None and low < (abs(value) if magnitude else value) < high
        return justified

    if new_line == POSITION_REFUSAL:
        return new_refusal("thickness position", APPENDED_PROMPT, value_in(6.0, 10.0))
    if new_line == THICKNESS_REFUSAL:
        prompt = next((p for p in TABULATED_THICKNESS_PROMPTS if before.startswith(p)),
                      TABULATED_THICKNESS_PROMPTS[0])
        return new_refusal("tabulated thickness", prompt, value_in(39.999, math.inf))
    if new_line == BICONVEX_REFUSAL:
        return new_refusal("biconvex ratio", BICONVEX_PROMPT, value_in(0.0, 0.002, True))

    match = FIELD_REFUSAL.fullmatch(new_line or b"")
    if match:
        def too_wide(answer: bytes) -> bool:
            value = number_read(answer)
            try:
                shown, end = float(match[1]), float(match[3])
            except ValueError:
                return False
            beyond = shown > end if match[2] == b"MOST" else shown < end
            return value is not None and format_of(value) is not None and beyond
        return new_refusal("format field", FORMAT_PROMPT, too_wide)

    if new_line == SPACING_REFUSAL:
        def bad_spacing(answer: bytes) -> bool:
            value = number_read(answer)
            return value is not None and not is_accepted_spacing(value)
        return new_refusal("spacing", SPACING_PROMPT, bad_spacing)

    if new_line == STATIONS_BLAMED:
        if old_line == DIGITS_BLAMED and SPACING_MENU in following[:2]:
            return Change("stations no spline fits", line, "the stations asked again", False,
                          final=True), ""
        return None, f"line {line}: the stations blamed where the old binary did not blame " \
                     f"the digits"

    if new_line == FORMAT_REFUSAL:
        def bad_format(answer: bytes) -> bool:
            value = number_read(answer)
            return value is not None and format_of(value) is None
        return new_refusal("format", FORMAT_PROMPT, bad_format)

    match = STATION_FILE_REFUSAL.fullmatch(new_line or b"")
    if match:
        def bad_file(answer: bytes) -> bool:
            name = text_read(answer)
            contents = None if name is None else given_file(d, name)
            return contents is not None and \
                first_station_break(contents) == (int(match[2]), match[4].decode())
        return new_refusal("station file", STATION_FILE_PROMPT, bad_file)

    match = TYPED_STATION_REFUSAL.fullmatch(new_line or b"")
    if match:
        number = int(match[1])
        point = f" Point Number {number:3d} = ".encode()
        answer = answer_after(before, POINT_PROMPT)
        value = None if answer is None else number_read(answer)
        if value is None or not following or following[0] != point:
            return None, f"line {line}: a typed-station refusal, but not after that point"
        if match[3].startswith(b"LIES OUTSIDE"):
            justified = not 0.0 <= value <= 1.0
        else:
            previous = typed_points(new[:at - 1]).get(number - 1)
            justified = previous is not None and value <= previous
        if not justified:
            return None, f"line {line}: point {number} ({shown(answer)!r}) refused, which " \
                         f"the new rules do not call for"
        return Change("typed station", line, f"point {number}: refused {shown(answer)!r}",
                      False, answer, (at - 1, at + 2)), ""

    name_answer = answer_after(before, OUTPUT_NAME_PROMPT)
    if name_answer is not None and new_line is not None and ANY_REFUSAL.fullmatch(new_line):
        if old_line is not None and ANY_OUTPUT_NAME_REFUSAL.fullmatch(old_line) and \
                ANY_OUTPUT_NAME_REFUSAL.fullmatch(new_line):
            return Change("output-name message", line,
                          f"{shown(old_line).strip()!r} became {shown(new_line).strip()!r}",
                          True), ""
        name = text_read(name_answer)
        kept = KEPT_COPY_REFUSAL.fullmatch(new_line)
        if kept and name is not None and kept[1] == name and \
                d.links and given_file(d, kept[2]) is not None and \
                following and following[0].startswith(OUTPUT_NAME_PROMPT):
            return Change("copy left by a cut-short write", line, f"refused {shown(name)!r}",
                          False, name_answer, (at - 1, at + 1)), ""
        if name is not None and has_control_character(name) and \
                following and following[0].startswith(OUTPUT_NAME_PROMPT):
            return Change("control character in a name", line, f"refused {shown(name)!r}",
                          False, name_answer, (at - 1, at + 1)), ""
        return None, f"line {line}: the output name {shown(name_answer)!r} refused"

    file_answer = answer_after(before, STATION_FILE_PROMPT)
    if file_answer is not None and old_line is not None:
        name = text_read(file_answer) or b""
        contents = given_file(d, name)
        if FIRST_VALUE_REFUSAL.fullmatch(old_line) and contents is not None and \
                contents.startswith(UTF8_BYTE_ORDER_MARK):
            return Change("byte-order mark", line, f"read {shown(name)!r}", False,
                          marked_file=name.decode("utf-8", "surrogateescape")), ""
        if has_control_character(name) and new_line is not None and \
                ANY_STATION_FILE_REFUSAL.fullmatch(old_line) and \
                ANY_STATION_FILE_REFUSAL.fullmatch(new_line):
            return Change("station-file name shown", line,
                          f"{shown(old_line).strip()!r} became {shown(new_line).strip()!r}",
                          True), ""

    return None, f"line {line}: the transcripts depart here"


def transcript_changes(d: Dialogue, old: list[bytes], new: list[bytes]
                       ) -> tuple[list[Change], str, int | None]:
    """The deliberate changes between two transcripts (as lines) up to the first refusal,
    what none explains ("": all) and the line where they part for good (None: they do not).
    """
    changes: list[Change] = []
    at = 0
    while True:
        while at < len(old) and at < len(new) and old[at] == new[at]:
            at += 1
        if at == len(old) and at == len(new):
            return changes, "", None
        change, unexplained = explain_departure(d, old, new, at)
        if change is None:
            return changes, unexplained, at
        changes.append(change)
        if not change.in_step:
            return changes, "", at
        at += 1


@dataclasses.dataclass
class Verdict:
    kind: str                  # "same", "deliberate" or "different"
    changes: list[Change]
    note: str = ""             # for "different": why the deliberate changes do not explain it
    # For a difference after the refusals: the old binary without the refused answers against
    # the new one without the refusals' lines.
    replayed: list[Difference] = dataclasses.field(default_factory=list)

    @property
    def category(self) -> str:
        """The change that decides: the refusal, else the first change of wording."""
        for change in self.changes:
            if not change.in_step:
                return change.category
        return self.changes[0].category if self.changes else ""


SCRIPT_NAME_REFUSAL = b" ERROR: Output Filename Must Have A .SCR Extension"


def script_name_left_alone(d: Dialogue, old: Outcome, new: Outcome,
                           found: list[Difference]) -> bool:
    """Whether every difference is a file the old binary left empty under a refused script
    name: the transcript refuses one, and each file that differs is empty after the old run
    and, after the new one, absent or as it was given."""
    if SCRIPT_NAME_REFUSAL not in old.stdout.split(b"\n") or old.stdout != new.stdout:
        return False
    for difference in found:
        if not difference.aspect.startswith("file "):
            return False
        name = difference.aspect[len("file "):].strip("'\"")
        left, kept = old.files.get(name), new.files.get(name)
        if left is None or left[2] != b"":
            return False
        given = d.files.get(d.links.get(name, name))
        if kept is not None and kept[2] != given:
            return False
    return True


def judge(d: Dialogue, old: Outcome, new: Outcome, found: list[Difference]) -> Verdict:
    if not found:
        return Verdict("same", [])
    if old.exit_code is None or new.exit_code is None:
        return Verdict("different", [], "a run was stopped at the time limit")
    changes, unexplained, _ = transcript_changes(d, old.stdout.split(b"\n"),
                                                 new.stdout.split(b"\n"))
    if unexplained:
        return Verdict("different", changes, unexplained)
    if not changes:
        reflexed_at = reflexed_line_before(new.stdout.split(b"\n"), len(new.stdout))
        if reflexed_at is not None:
            return Verdict("deliberate", [reflexed_change(reflexed_at)])
        if script_name_left_alone(d, old, new, found):
            return Verdict("deliberate", [Change("refused script name", 0,
                                                 "the refused name's file left as it was",
                                                 True)])
        return Verdict("different", [], "the transcripts are the same")
    if all(change.in_step for change in changes):
        # In step: everything but the reworded lines must be the same.
        if any(difference.aspect != "stdout" for difference in found):
            return Verdict("different", changes, "beyond the reworded refusals")
        return Verdict("deliberate", changes)
    if new.exit_code < 0:
        return Verdict("different", changes, f"the new binary ended by signal {-new.exit_code}")
    return Verdict("deliberate", changes)


@dataclasses.dataclass
class Comparison:
    index: int
    dialogue: Dialogue
    old: Outcome
    new: Outcome
    differences: list[Difference]
    verdict: Verdict


REFUSALS_FOLLOWED = 8   # refusals of one dialogue followed by runs without them
# Answers of the same text tried as the refused one (a format number recurs often).
ANSWERS_TRIED = 16


def after_refusals(verdict: Verdict, d: Dialogue, new: Outcome, old_binary: str,
                   folder: str) -> Verdict:
    """Checks that after each refusal the new binary goes on as the old one does without it.

    The old binary runs again without the refused answer (or with the station file's mark
    taken away); the new transcript without the refusal's lines must then be its transcript,
    and exit code, standard error and files must be the same, up to the next refusal, which is
    followed in the same way.
    """
    answers, files = list(d.answers), dict(d.files)
    unmarked: dict[str, bytes] = {}   # station files read past their mark: the given contents
    new_lines = new.stdout.split(b"\n")
    changes = list(verdict.changes)
    settled = 0  # answers before this one were read before the last refusal
    for _ in range(REFUSALS_FOLLOWED):
        change = changes[-1]
        if change.final:
            return Verdict("deliberate", changes, "followed through")
        if change.marked_file is not None:
            unmarked[change.marked_file] = d.files[change.marked_file]
            files[change.marked_file] = files[change.marked_file][len(UTF8_BYTE_ORDER_MARK):]
            tries: list[int | None] = [None]
            resumes = change.line - 1
        else:
            start, end = change.added_lines
            new_lines = new_lines[:start] + new_lines[end:]
            tries = [i for i in range(settled, len(answers))
                     if line_as_read(answers[i]) == change.refused][:ANSWERS_TRIED]
            resumes = start
        old = None
        for at in tries:
            trial = Dialogue(d.label, answers if at is None else answers[:at] + answers[at + 1:],
                             files, d.final_newline, d.links)
            old = run_binary(old_binary, trial, folder)
            found, unexplained, parted = transcript_changes(trial, old.stdout.split(b"\n"),
                                                             new_lines)
            if parted is None or parted > resumes:
                break  # the answer the new binary refused
        else:
            replayed = [] if old is None else \
                differences(old, dataclasses.replace(new, stdout=b"\n".join(new_lines)))
            return Verdict("different", changes,
                           f"after the {change.category} refusal at line {change.line} the new "
                           f"binary does not go on as the old one does without the refused "
                           f"answer", replayed)
        answers, settled = trial.answers, settled if at is None else at
        changes += [c for c in found if c.line > resumes]
        for name, given in unmarked.items():
            if name in old.files and old.files[name][2] == files[name]:
                old.files[name] = old.files[name][:2] + (given,)
        replayed = differences(old, dataclasses.replace(new, stdout=b"\n".join(new_lines)))
        if unexplained:
            return Verdict("different", changes,
                           f"after the refusals, against the old binary without the refused "
                           f"answers: {unexplained}", replayed)
        if parted is not None:
            continue  # the next refusal
        rest = [difference for difference in replayed if difference.aspect != "stdout"]
        if old.exit_code is None or rest:
            return Verdict("different", changes,
                           "after the refusals, the new binary ends otherwise than the old one "
                           "without the refused answers", rest)
        return Verdict("deliberate", changes, "followed through")
    return Verdict("deliberate", changes, f"followed through {REFUSALS_FOLLOWED} refusals")


def compare_one(index: int, dialogue: Dialogue, old_binary: str, new_binary: str,
                scratch: str) -> Comparison:
    # Both runs use the same folder path, one after the other, so that no path can differ.
    folder = os.path.join(scratch, f"dialogue-{index:05d}")
    old = run_binary(old_binary, dialogue, folder)
    new = run_binary(new_binary, dialogue, folder)
    found = differences(old, new)
    verdict = judge(dialogue, old, new, found)
    last = verdict.changes[-1] if verdict.changes else None
    if verdict.kind == "deliberate" and not last.in_step and not last.final:
        verdict = after_refusals(verdict, dialogue, new, old_binary, folder)
    remove_folder(folder)
    return Comparison(index, dialogue, old, new, found, verdict)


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


def report_answers(d: Dialogue) -> None:
    ending = "" if d.final_newline else " (no newline after the last answer)"
    print(f"  answers{ending}: [" + ", ".join(shown_answer(a) for a in d.answers) + "]")
    for name, contents in sorted(d.files.items()):
        print(f"  file given: {name!r} ({len(contents)} bytes)")


def report_difference(c: Comparison) -> None:
    d = c.dialogue
    aspects = ", ".join(difference.aspect for difference in c.differences)
    print(f"--- dialogue {c.index} ({d.label}) differs in: {aspects}")
    report_answers(d)
    for change in c.verdict.changes:
        print(f"  deliberate change first, {change.category} at line {change.line}: "
              f"{change.text}")
    print(f"  not a deliberate change: {c.verdict.note}")
    for difference in c.differences:
        for line in difference.lines:
            print("  " + line)
    if c.verdict.replayed:
        print("  the old binary without the refused answers against the new one without the "
              "refusals' lines:")
        for difference in c.verdict.replayed:
            for line in difference.lines:
                print("    " + line)


def report_deliberate(c: Comparison) -> None:
    d = c.dialogue
    print(f"--- dialogue {c.index} ({d.label}) deliberate change: {c.verdict.category}")
    report_answers(d)
    for change in c.verdict.changes:
        print(f"  {change.category} at line {change.line}: {change.text}")
    stdout = next(difference for difference in c.differences if difference.aspect == "stdout")
    for line in stdout.lines:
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
        lines = [f"not a deliberate change: {c.verdict.note}"]
        lines += [line for difference in c.differences for line in difference.lines]
        if c.verdict.replayed:
            lines.append("the old binary without the refused answers against the new one "
                         "without the refusals' lines:")
            lines += [line for difference in c.verdict.replayed for line in difference.lines]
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
    parser.add_argument("--verbose", action="store_true",
                        help="also show the dialogues that only meet deliberate changes")
    parser.add_argument("--with-new-refusals", action="store_true",
                        help="also make answers only the new rules refuse (each such dialogue "
                             "is a deliberate change): a check of the classification")
    return parser.parse_args(argv)


def main(argv: list[str]) -> int:
    args = parse_arguments(argv)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(10**9)
    dialogues = test_dialogues() + [random_dialogue(seed, i, args.with_new_refusals)
                                    for i in range(args.count)]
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

    differing = [c for c in results if c.verdict.kind == "different"]
    deliberate = [c for c in results if c.verdict.kind == "deliberate"]
    if args.verbose:
        for c in deliberate:
            report_deliberate(c)
    for c in differing:
        report_difference(c)
        if args.keep_failures:
            keep_failure(c, args.keep_failures)
    categories: dict[str, int] = {}
    for c in deliberate:
        categories[c.verdict.category] = categories.get(c.verdict.category, 0) + 1
    by_category = ", ".join(f"{name} {count}" for name, count in sorted(categories.items()))
    completed = sum(1 for c in results if c.old.exit_code == 0)
    same = sum(1 for c in results if c.verdict.kind == "same")
    print(f"dialogues run: {len(results)}")
    print(f"dialogues with 0 differences: {same}")
    print(f"dialogues with deliberate changes only: {len(deliberate)}"
          + (f" ({by_category})" if by_category else "")
          + ("" if args.verbose or not deliberate else "; --verbose shows them"))
    print(f"dialogues with other differences: {len(differing)}")
    print(f"completed with exit 0 (old binary): {completed} of {len(results)} "
          f"({100.0 * completed / max(len(results), 1):.1f}%)")
    print(f"time: {elapsed:.1f} s")
    if differing and args.keep_failures:
        print(f"kept in: {os.path.abspath(args.keep_failures)}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
