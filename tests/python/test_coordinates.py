"""Sections of coordinates (kestrel.read, kestrel.from_coordinates), and how sections() stops:
at Ctrl-C between sections and at the first refusal in order."""

import _thread
import os
import subprocess
import threading
import time
from pathlib import Path

import numpy as np
import pytest

import kestrel

KESTREL = os.environ.get("KESTREL_BINARY", "kestrel")
FILES = Path(__file__).resolve().parent.parent / "files" / "coordinate_files"

# (file, keywords, the command line's options for the same file)
READ_CASES = [
    ("selig.dat", {}, []),
    ("lednicer.dat", {"points": 40}, ["-n", "40"]),
    ("program_csv.csv", {"format": "lednicer"}, ["-f", "lednicer"]),
    ("chord_250_turned.dat", {"normalise": True, "te": "closed"},
     ["--normalise", "--te", "closed"]),
    ("percent_of_chord.dat", {"points": 30, "spacing": "cosine", "chord": 2.0, "rotate": 3.0},
     ["-n", "30", "-s", "cosine", "--chord", "2", "--rotate", "3"]),
]


def command_line_text(arguments, path):
    run = subprocess.run([KESTREL, "-q", "-o", "-", *arguments, "--input", str(path)],
                         capture_output=True, check=False)
    assert run.returncode == 0, run.stderr
    return run.stdout.decode()


@pytest.mark.parametrize("name, keywords, arguments", READ_CASES)
def test_a_file_read_is_the_command_line_s_section(name, keywords, arguments):
    section = kestrel.read(FILES / name, **keywords)
    assert section.text() == command_line_text(arguments, FILES / name)


@pytest.mark.parametrize("keywords", [{}, {"points": 40, "te": "closed", "chord": 3.0}])
def test_arrays_give_the_section_of_the_file_that_holds_them(keywords):
    read = kestrel.read(FILES / "lednicer.dat", **keywords)
    given = kestrel.read(FILES / "lednicer.dat")
    whole = kestrel.Section.from_coordinates(given.coordinates, name=given.name, **keywords)
    halves = kestrel.from_coordinates(upper=given.upper, lower=given.lower, name=given.name,
                                      **keywords)
    for section in (whole, halves):
        np.testing.assert_array_equal(section.coordinates, read.coordinates)
        assert section.text("lednicer") == read.text("lednicer")


def test_normalise_puts_the_section_on_the_unit_chord():
    own = kestrel.read(FILES / "chord_250_turned.dat")
    unit = kestrel.read(FILES / "chord_250_turned.dat", normalise=True)
    assert np.ptp(own.coordinates[:, 0]) > 100  # the file's own frame is kept by default
    # The trailing edge's middle at (1, 0); the leading edge, found on the spline between the
    # file's points, at (0, 0), the nearest point given beside it.
    ends = unit.coordinates[[0, -1]]
    np.testing.assert_allclose(ends.mean(axis=0), [1, 0], atol=1e-6)
    assert np.hypot(*unit.upper[0]) < 1e-3
    assert unit.coordinates[:, 0].min() > -1e-3


@pytest.mark.parametrize("name, line", [
    ("refused_nan.dat", "line 4"),
    ("refused_surfaces_cross.dat", "line 4"),
    ("refused_too_few.dat", ""),
    ("refused_doubles_back.dat", "line"),
])
def test_a_refused_file_raises_with_the_reader_s_message(name, line):
    with pytest.raises(kestrel.DesignationError, match=name) as raised:
        kestrel.read(FILES / name)
    assert line in str(raised.value)


def test_refused_arrays_and_keywords():
    outline = kestrel.read(FILES / "selig.dat").coordinates
    bad = outline.copy()
    bad[3, 1] = np.nan
    with pytest.raises(kestrel.DesignationError, match=r"coordinates\[3\] is not a finite point"):
        kestrel.from_coordinates(bad)
    with pytest.raises(kestrel.DesignationError, match="5"):
        kestrel.from_coordinates(outline[:3])
    with pytest.raises(TypeError):
        kestrel.from_coordinates(outline, upper=outline, lower=outline)
    with pytest.raises(TypeError):
        kestrel.from_coordinates(outline[:, 0])
    with pytest.raises(kestrel.OptionError, match="frame="):
        kestrel.read(FILES / "selig.dat", frame="chord")
    with pytest.raises(kestrel.DesignationError, match="missing.dat"):
        kestrel.read(FILES / "missing.dat")


# Sections that each take a while with few points: the whole list takes far longer (tens of
# seconds: 12 s for 4,320 of them on 15 CPUs) than the bound the tests below allow.
SLOW = {"points": 50, "frame": "chord", "computational_points": 100000}
LONG_LIST = [f"{m}4{t:02d}" for m in range(1, 10) for t in range(6, 30)] * 50
BOUND = 10.0


def test_ctrl_c_stops_sections_between_sections():
    threading.Timer(0.3, _thread.interrupt_main).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        kestrel.sections(LONG_LIST, **SLOW)
    assert time.monotonic() - start < BOUND


def test_a_refusal_of_the_first_section_comes_before_the_rest_is_built():
    start = time.monotonic()
    with pytest.raises(kestrel.OptionError, match="ises file cannot hold"):
        kestrel.sections(LONG_LIST, **SLOW, format="ises", chord=1e7)
    assert time.monotonic() - start < BOUND
