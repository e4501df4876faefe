"""Many sections in one HDF5 file from Python: the command line's file for the same sections,
read back with h5py; Sections taken as they stand; refusals that leave nothing behind."""

import os
import subprocess

import numpy as np
import pytest

import kestrel

h5py = pytest.importorskip("h5py", reason="h5py is not installed: apt-get install python3-h5py")

KESTREL = os.environ["KESTREL_BINARY"]


def contents(path):
    """Every dataset's values and every attribute of the file, by name."""
    found = {}
    with h5py.File(path, "r") as file:
        file.visititems(lambda name, item: found.__setitem__(name, item[()])
                        if isinstance(item, h5py.Dataset) else None)
        found["attributes"] = dict(file.attrs)
        found["compression"] = file["points"].compression
    return found


def assert_same_contents(got, expected):
    assert got.keys() == expected.keys()
    for name in expected:
        if isinstance(expected[name], np.ndarray):
            assert np.array_equal(got[name], expected[name],
                                  equal_nan=got[name].dtype.kind == "f"), name
        else:
            assert got[name] == expected[name], name


# Designations, keywords, the command line's arguments for the same file.
CASES = [
    (["2412", "0012", "23012"], {}, []),
    (["2412", "4415", "65-415", "16-212"], {"points": 40, "frame": "chord"},
     ["-n", "40", "--frame", "chord"]),
    (["4412", "0009"], {"points": 30, "flap": "0.7,0.5t,10", "chord": 2, "compress": True},
     ["-n", "30", "--flap", "0.7,0.5t,10", "--chord", "2", "--compress"]),
]


@pytest.mark.parametrize("designations, keywords, arguments", CASES)
def test_the_file_is_the_command_line_s(tmp_path, designations, keywords, arguments):
    written = kestrel.write_hdf5(tmp_path / "python.h5", designations, **keywords)
    assert written == str(tmp_path / "python.h5")
    subprocess.run([KESTREL, "-q", "-f", "hdf5", "-o", tmp_path / "cli.h5", *arguments, "--",
                    *designations], check=True)
    got, expected = contents(written), contents(tmp_path / "cli.h5")
    assert_same_contents(got, expected)
    assert got["compression"] == ("gzip" if keywords.get("compress") else None)
    # The points are the sections' as Python computes them, to the seven decimals Python's
    # coordinates are rounded to.
    sections = kestrel.sections(designations, **{k: v for k, v in keywords.items()
                                                 if k != "compress"})
    assert np.allclose(got["points"], np.stack([s.coordinates for s in sections]), rtol=0,
                       atol=1.01e-7)
    # The textbook frame's points are doubles, not floats widened; the chord frame's are floats.
    widened = got["points"].astype(np.float32).astype(np.float64)
    assert np.array_equal(widened, got["points"]) == (keywords.get("frame") == "chord")
    assert [n.decode() for n in got["name"]] == [s.name for s in sections]


def test_sections_are_taken_as_they_stand_beside_designations(tmp_path):
    read = kestrel.section("2412", points=50)
    kestrel.write_hdf5(tmp_path / "mixed.h5", [read, "0012", kestrel.section("4412", points=50)],
                       points=50)
    kestrel.write_hdf5(tmp_path / "named.h5", ["2412", "0012", "4412"], points=50)
    assert_same_contents(contents(tmp_path / "mixed.h5"), contents(tmp_path / "named.h5"))


@pytest.mark.parametrize("sections, keywords, error, message", [
    (["2412", "0012"], {"points": 40, "spacing": 9}, kestrel.OptionError, "spacing"),
    (["2412", "24x12"], {}, kestrel.DesignationError, "24x12"),
    ([], {}, kestrel.OptionError, "no sections"),
    # One file holds one point count and records one set of options.
    (["2412", lambda: kestrel.section("0012", points=60)], {}, kestrel.OptionError, "count"),
    (["2412", lambda: kestrel.section("0012", frame="chord")], {}, kestrel.OptionError,
     "other options"),
    (["2412"], {"format": "ises"}, TypeError, "format"),
    ("2412", {}, TypeError, "sequence"),
])
def test_a_refusal_writes_nothing(tmp_path, sections, keywords, error, message):
    if isinstance(sections, list):
        sections = [s() if callable(s) else s for s in sections]
    with pytest.raises(error, match=message):
        kestrel.write_hdf5(tmp_path / "refused.h5", sections, **keywords)
    assert list(tmp_path.iterdir()) == []


def test_a_file_that_cannot_be_written_raises_os_error(tmp_path):
    with pytest.raises(OSError, match="^cannot write .*missing/all.h5: "):
        kestrel.write_hdf5(tmp_path / "missing" / "all.h5", ["2412"])
