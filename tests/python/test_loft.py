"""A wing lofted from Python: the command line's --wing file for the same station table, the
stations given as tuples, dicts or Sections; the STEP solid meshed by Gmsh; bad stations
refused before anything is written."""

import os
import re
import shutil
import subprocess

import numpy as np
import pytest

import kestrel

KESTREL = os.environ["KESTREL_BINARY"]

# The tapered, twisted wing of three stations that docs/wing.md shows, as the table's lines.
WING = [(0.0, 1.0, 0.0, 0.0, 0.0, "2412"),
        (2.5, 0.8, -1.0, 0.1, 0.05, "2412"),
        (5.0, 0.6, -2.0, 0.3, 0.2, "0012")]


def cad_available():
    try:
        kestrel.loft(WING, os.devnull + ".step")
    except RuntimeError:
        return False
    except OSError:
        return True
    return True


pytestmark = pytest.mark.skipif(not cad_available(),
                                reason="the module is built without OpenCASCADE")


def command_line_wing(folder, extension, arguments=()):
    table = folder / "wing.txt"
    table.write_text("".join(" ".join(map(str, station)) + "\n" for station in WING))
    out = folder / f"cli.{extension}"
    format = {"stp": "step", "igs": "iges"}.get(extension, extension)
    subprocess.run([KESTREL, "-q", "--wing", table, "-f", format, "-o", out, *arguments],
                   check=True)
    return out


def comparable(path):
    """The file's lines without those that name the file or the time it was written: the STEP
    header's FILE_NAME, and an IGES file's start and global sections."""
    lines = path.read_bytes().splitlines()
    if path.suffix in (".igs", ".iges"):
        return [line for line in lines if line[72:73] in (b"D", b"P")]
    # OpenCASCADE numbers the files a process writes in the product's name.
    return [re.sub(rb"STEP translator [0-9.]+ [0-9]+", b"STEP translator", line)
            for line in lines if b"FILE_NAME" not in line]


# The file's extension, the loft's keywords, the command line's arguments.
CASES = [
    ("step", {}, []),
    ("stp", {"ruled": False, "points": 60}, ["--loft", "smooth", "-n", "60"]),
    ("igs", {"units": "in", "pivot": 0.4}, ["--units", "in", "--pivot", "0.4"]),
    ("stl", {"stl_tolerance": 0.002, "frame": "chord"}, ["--stl-tolerance", "0.002",
                                                          "--frame", "chord"]),
]


@pytest.mark.parametrize("extension, keywords, arguments", CASES)
def test_the_file_is_the_command_line_s(tmp_path, extension, keywords, arguments):
    written = kestrel.loft(WING, tmp_path / f"python.{extension}", **keywords)
    assert written == str(tmp_path / f"python.{extension}")
    expected = command_line_wing(tmp_path, extension, arguments)
    assert comparable(tmp_path / f"python.{extension}") == comparable(expected)


def test_stations_as_dicts_and_sections_make_the_same_wing(tmp_path):
    points = 80
    stations = [
        {"span": 0, "chord": 1.0, "section": kestrel.section("2412", points=points)},
        dict(zip(("span", "chord", "twist", "x", "z", "section"), WING[1])),
        (*WING[2][:5], kestrel.section("0012", points=points, chord=3, rotate=5)),
    ]
    kestrel.loft(stations, tmp_path / "sections.step", points=points)
    kestrel.loft(WING, tmp_path / "named.step", points=points)
    # A Section's own placement gives way to the station's.
    assert comparable(tmp_path / "sections.step") == comparable(tmp_path / "named.step")


def stl_corners(path):
    """The lowest and highest corner of the vertices of a binary STL file."""
    triangle = np.dtype([("normal", "<f4", 3), ("vertices", "<f4", (3, 3)), ("attribute", "<u2")])
    data = path.read_bytes()
    count = int(np.frombuffer(data, "<u4", 1, 80)[0])
    vertices = np.frombuffer(data, triangle, count, 84)["vertices"].reshape(-1, 3)
    return vertices.min(axis=0), vertices.max(axis=0)


def test_a_coordinate_file_is_a_station_s_section_on_its_unit_chord(tmp_path):
    path = kestrel.section("0012", chord=2, offset=(1, 1)).write(tmp_path / "tip.dat")
    kestrel.loft([WING[0], (*WING[2][:5], path)], tmp_path / "file.stl")
    kestrel.loft([WING[0], WING[2]], tmp_path / "named.stl")
    # The same solid, within what finding the file's chord line again on the spline through
    # its points turns it by (some 1e-4 of the tip's chord); at chord 2 and offset (1, 1) it
    # would lie far off.
    for got, expected in zip(stl_corners(tmp_path / "file.stl"),
                             stl_corners(tmp_path / "named.stl")):
        assert np.allclose(got, expected, atol=2e-4)


@pytest.mark.skipif(shutil.which("gmsh") is None, reason="gmsh is missing (Debian package gmsh)")
def test_gmsh_meshes_the_step_solid_in_three_dimensions(tmp_path):
    kestrel.loft(WING, tmp_path / "wing.step")
    (tmp_path / "mesh.geo").write_text('SetFactory("OpenCASCADE");\nMerge "wing.step";\n')
    run = subprocess.run(["gmsh", "-3", "mesh.geo", "-clmax", "0.2", "-o", "wing.msh"],
                         cwd=tmp_path, capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    assert "Error" not in run.stdout + run.stderr
    assert "Meshing 3D" in run.stdout
    assert "$Elements" in (tmp_path / "wing.msh").read_text()


@pytest.mark.parametrize("stations, path, keywords, error, message", [
    ([WING[0]], "wing.step", {}, kestrel.OptionError, "one station"),
    ([], "wing.step", {}, kestrel.OptionError, "no station"),
    ([WING[1], WING[0]], "wing.step", {}, kestrel.OptionError,
     "^loft\\(\\): station 2: the span position 0 is not beyond the 2.5 of station 1"),
    ([WING[0], (5, 0, 0, 0, 0, "0012")], "wing.step", {}, kestrel.OptionError, "chord 0"),
    ([WING[0], (5, 1, 0, 0, 0, "24x12")], "wing.step", {}, kestrel.DesignationError,
     "^loft\\(\\): station 2: '24x12'"),
    ([WING[0], (5, 1, 0, 0, 0, "missing/tip.dat")], "wing.step", {}, kestrel.DesignationError,
     "station 2: missing/tip.dat"),
    (WING, "wing.dat", {}, kestrel.OptionError, "does not end in .step"),
    (WING, "wing.step", {"stl_tolerance": 0.01}, kestrel.OptionError, "stl_tolerance"),
    (WING, "wing.stl", {"stl_tolerance": 0.5}, kestrel.OptionError, "stl_tolerance"),
    (WING, "wing.stl", {"units": "mm"}, kestrel.OptionError, "names no unit"),
    (WING, "wing.step", {"chord": 2}, kestrel.OptionError, "given by each station"),
    (WING, "wing.step", {"points": 1}, kestrel.OptionError, "points"),
    (WING, "wing.step", {"flap": "0.7,0.5t,95"}, kestrel.OptionError, "station 1"),
    ([WING[0], (5, "1", 0, 0, 0, "0012")], "wing.step", {}, TypeError, "chord"),
    ([WING[0], {"span": 5, "chord": 1, "sweep": 2, "section": "0012"}], "wing.step", {},
     TypeError, "sweep"),
    ("2412", "wing.step", {}, TypeError, "stations"),
])
def test_a_refused_loft_writes_nothing(tmp_path, stations, path, keywords, error, message):
    with pytest.raises(error, match=message):
        kestrel.loft(stations, tmp_path / path, **keywords)
    assert list(tmp_path.iterdir()) == []
