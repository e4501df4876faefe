"""The Python module against the command line of the same build: the same files byte for byte,
the Selig file's numbers as arrays, the same refusals, and sweeps and threads that change no
result. KESTREL_BINARY names the command line; the module is imported from PYTHONPATH."""

import ast
import inspect
import json
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np
import pytest

import kestrel
from kestrel import _kestrel

KESTREL = os.environ["KESTREL_BINARY"]
FORMATS = ["led", "ises", "eppler", "wibco", "loftsman", "vsaero", "scr", "selig", "geo", "af",
           "dxf", "csv", "lednicer", "json"]
# The formats whose count field holds fewer points than the default count.
FEWER_POINTS = {"eppler", "wibco"}
STATIONS = [0.0, 0.01, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0]
# Every Eppler case at once: Mach, two angles, plots, the "RE" card, a flap.
EPPLER_ANSWERS = ["0.3", "2", "-4", "8", "", "", "1", "y", "", "", "2E6", "1", "n", "y", "0.7",
                  "0", "15"]
# The command line reads stations and Eppler answers from files; from Python they are values,
# and its messages name them by these files' names.
STATIONS_FILE, ANSWERS_FILE = "(array)", "(answers)"


def station_text(values):
    return "".join(f"{v!r}\n" for v in values)


def answers_text(answers):
    return "".join(a + "\n" for a in answers)


# One row per family and rows for the options of every format: designation, the keywords, the
# command line's arguments for the same section.
CASES = [
    ("2412", {}, []),
    ("23012", {"points": 61}, ["--points", "61"]),
    ("23112", {"spacing": "equal", "points": 40}, ["--spacing", "equal", "--points", "40"]),
    ("0012-63", {"spacing": 2}, ["--spacing", "2"]),
    ("23012-63", {"frame": "chord", "computational_points": 150},
     ["--frame", "chord", "--computational-points", "150"]),
    ("16-212", {"frame": "chord", "redistribution": False}, ["--frame", "chord",
                                                              "--no-redistribution"]),
    ("65(2)-415", {"points": 160, "spacing": "cosine", "frame": "naca", "mean_line_a": 0.5},
     ["--points", "160", "--spacing", "cosine", "--frame", "naca", "--mean-line-a", "0.5"]),
    ("64A210", {"frame": "chord"}, ["--frame", "chord"]),
    # The operations and the textbook frame's 5-digit constants, keywords as the options.
    ("23012", {"mean_line_constants": "computed", "thickness_scale": 1.2, "camber": 0.03},
     ["--mean-line-constants", "computed", "--thickness-scale", "1.2", "--camber", "0.03"]),
    ("2412", {"te_gap": "0.01,0.8", "blend": "0012,0.3"},
     ["--te-gap", "0.01,0.8", "--blend", "0012,0.3"]),
    ("0012", {"le_radius": "1.5,0.1", "flap": "0.7,0.5t,10"},
     ["--le-radius", "1.5,0.1", "--flap", "0.7,0.5t,10"]),
    ("4412", {"fit": "cst:8", "use_fit": True}, ["--fit", "cst:8", "--use-fit"]),
    ("biconvex:0.06", {"stations": STATIONS}, ["--stations", STATIONS_FILE]),
    ("NACA 4412", {"frame": "chord", "stations": np.array(STATIONS)},
     ["--frame", "chord", "--stations", STATIONS_FILE]),
    ("2412", {"te": 0.01, "chord": 2, "rotate": 3.5, "pivot": 0.3, "offset": (0.5, -0.25)},
     ["--te", "0.01", "--chord", "2", "--rotate", "3.5", "--pivot", "0.3",
      "--offset", "0.5,-0.25"]),
    ("0012", {"te": "closed", "rotate": -2}, ["--te", "closed", "--rotate", "-2"]),
]

# The options of one format: designation, the keywords, the command line's arguments.
FORMAT_CASES = [
    ("4415", {"format": "ises", "upstream": 3, "downstream": 4.5, "mach": 0.35},
     ["--format", "ises", "--upstream", "3", "--downstream", "4.5", "--mach", "0.35"]),
    ("2412", {"format": "eppler", "points": 60, "eppler_cases": EPPLER_ANSWERS},
     ["--format", "eppler", "-n", "60", "--eppler-cases", ANSWERS_FILE]),
    ("2412", {"format": 3, "points": 60, "eppler_cases": answers_text(EPPLER_ANSWERS)},
     ["--format", "3", "-n", "60", "--eppler-cases", ANSWERS_FILE]),
    ("0012", {"format": "geo", "mesh_size": 0.02, "farfield": 15, "farfield_box": True},
     ["--format", "geo", "--mesh-size", "0.02", "--farfield", "15", "--farfield-box"]),
    ("2412", {"format": "dxf", "dxf_spline": True, "units": "mm", "chord": 300},
     ["--format", "dxf", "--dxf-spline", "--units", "mm", "--chord", "300"]),
    ("4412", {"format": "scr", "scr_spline": True}, ["--format", "scr", "--scr-spline"]),
    ("65-415", {"format": "json", "with_points": True, "units": "in"},
     ["--format", "json", "--with-points", "--units", "in"]),
    # The Selig file widens its field for a large chord; the LED file cannot.
    ("23012", {"format": "selig", "chord": 2500, "offset": (-100, 40)},
     ["--format", "selig", "--chord", "2500", "--offset", "-100,40"]),
]


@pytest.fixture
def folder(tmp_path, monkeypatch):
    """A folder of its own, holding the station and answers files the command line reads."""
    (tmp_path / STATIONS_FILE).write_text(station_text(STATIONS))
    (tmp_path / ANSWERS_FILE).write_text(answers_text(EPPLER_ANSWERS))
    monkeypatch.chdir(tmp_path)
    return tmp_path


def command_line(arguments, designation):
    """The command line's run: its file's bytes to standard output, its message."""
    return subprocess.run([KESTREL, "-q", "-o", "-", *arguments, "--", designation],
                          capture_output=True, check=False)


def command_line_file(arguments, designation, fmt):
    run = command_line([*arguments, "--format", fmt], designation)
    assert run.returncode == 0, run.stderr
    return run.stdout


def command_line_message(arguments, designation):
    """The message of a run the command line refuses, without its "kestrel: " and hint."""
    run = command_line(arguments, designation)
    assert run.returncode == 2
    return run.stderr.decode().removeprefix("kestrel: ").split("\nTry 'kestrel --help'")[0]


def selig_numbers(text):
    return np.loadtxt(text.splitlines()[1:], ndmin=2)


@pytest.mark.parametrize("designation, keywords, arguments", CASES)
def test_every_file_and_the_coordinates_are_the_command_line_s(folder, designation, keywords,
                                                                arguments):
    section = kestrel.section(designation, **keywords)
    for fmt in FORMATS:
        run = command_line([*arguments, "--format", fmt], designation)
        # A format whose count field holds fewer points than the default takes the most it
        # holds when no count is given: only a section asked in that format has its points.
        fewer = fmt in FEWER_POINTS and not {"points", "stations"} & set(keywords)
        if run.returncode == 0:
            if not fewer:
                assert section.text(fmt).encode() == run.stdout, fmt
            assert kestrel.section(designation, format=fmt, **keywords).text().encode() == \
                run.stdout, fmt
            continue
        # A file whose fields cannot hold the section is refused alike, when it is asked for.
        message = command_line_message([*arguments, "--format", fmt], designation)
        calls = [lambda: kestrel.section(designation, format=fmt, **keywords)]
        if not fewer:
            calls.append(lambda: section.text(fmt))
        for call in calls:
            with pytest.raises(kestrel.OptionError) as raised:
                call()
            # The count the format holds is named in each front-end's own words.
            if not message.startswith("--points:"):
                assert str(raised.value) == message, fmt
    selig = command_line_file(arguments, designation, "selig").decode()
    assert section.name == selig.splitlines()[0]
    document = json.loads(command_line_file(arguments, designation, "json"))
    assert section.properties == document["properties"]
    points, rows = len(section), len(section.coordinates)
    # The leading edge once, or both surfaces' own first points where they differ (kept as
    # computed, or moved apart by a trailing-edge gap).
    assert rows == 2 * points - ("redistribution" not in keywords and "te_gap" not in keywords)
    assert section.coordinates.dtype == np.float64
    assert np.array_equal(section.coordinates, selig_numbers(selig))
    assert np.array_equal(section.upper, section.coordinates[points - 1::-1])
    assert np.array_equal(section.lower, section.coordinates[rows - points:])


@pytest.mark.parametrize("designation, keywords, arguments", FORMAT_CASES)
def test_a_format_s_options_make_the_command_line_s_file(folder, designation, keywords,
                                                         arguments):
    section = kestrel.section(designation, **keywords)
    run = command_line(arguments, designation)
    assert run.returncode == 0, run.stderr
    assert section.text().encode() == run.stdout
    # Another format is written with its own options: these are the ISES and Eppler ones.
    if "chord" not in keywords:
        expected = command_line_file(["-n", str(keywords.get("points", 100))], designation, "led")
        assert section.text("led").encode() == expected


def test_the_format_asked_with_is_that_of_text_and_write(folder):
    section = kestrel.section("23012", format="ises", points=50)
    expected = command_line_file(["--points", "50"], "23012", "ises")
    assert section.text().encode() == expected
    assert section.write() == "naca23012.ises.dat"
    assert Path("naca23012.ises.dat").read_bytes() == expected
    assert section.write(folder / "root.scr", format=7) == str(folder / "root.scr")
    assert (folder / "root.scr").read_bytes() == command_line_file(["--points", "50"], "23012",
                                                                   "scr")


def test_a_file_that_cannot_be_written_raises_os_error_with_the_reason(folder):
    with pytest.raises(OSError, match="^cannot write missing/wing.led: No such file or directory$"):
        kestrel.section("2412").write("missing/wing.led")
    assert not (folder / "missing").exists()


# Refused values: designation, keywords, the command line's arguments, the error.
REFUSALS = [
    ("24x12", {}, [], kestrel.DesignationError),
    ("2412", {"points": 1}, ["--points", "1"], kestrel.OptionError),
    ("2412", {"computational_points": 10**7}, ["--computational-points", "10000000"],
     kestrel.OptionError),
    ("2412", {"spacing": "wavy"}, ["--spacing", "wavy"], kestrel.OptionError),
    ("2412", {"spacing": 5}, ["--spacing", "5"], kestrel.OptionError),
    ("2412", {"frame": "wing"}, ["--frame", "wing"], kestrel.OptionError),
    ("65-212", {"mean_line_a": 1.5}, ["--mean-line-a", "1.5"], kestrel.OptionError),
    ("2412", {"mach": 1}, ["--mach", "1"], kestrel.OptionError),
    ("2412", {"upstream": -2.5}, ["--upstream", "-2.5"], kestrel.OptionError),
    ("2412", {"format": "pdf"}, ["--format", "pdf"], kestrel.OptionError),
    ("2412", {"dxf_spline": True}, ["--dxf-spline"], kestrel.OptionError),
    ("2412", {"format": "csv", "units": "ft"}, ["-f", "csv", "--units", "ft"], kestrel.OptionError),
    ("2412", {"mach": 0.3}, ["--mach", "0.3"], kestrel.OptionError),
    ("2412", {"mean_line_a": 0.5}, ["--mean-line-a", "0.5"], kestrel.OptionError),
    ("2412", {"redistribution": False}, ["--no-redistribution"], kestrel.OptionError),
    ("2412", {"te": 2}, ["--te", "2"], kestrel.OptionError),
    ("2412", {"chord": 0}, ["--chord", "0"], kestrel.OptionError),
    ("2412", {"pivot": 0.3}, ["--pivot", "0.3"], kestrel.OptionError),
    ("2412", {"offset": (1, float("nan"))}, ["--offset", "1,nan"], kestrel.OptionError),
    ("2412", {"eppler_cases": EPPLER_ANSWERS}, ["--eppler-cases", ANSWERS_FILE],
     kestrel.OptionError),
    ("2412", {"stations": [0.0, 0.5, 0.4, 1.0]}, ["--stations", STATIONS_FILE],
     kestrel.OptionError),
    ("2412", {"stations": [0.0, float("nan"), 1.0]}, ["--stations", STATIONS_FILE],
     kestrel.OptionError),
    ("2412", {"stations": STATIONS, "points": 20}, ["--stations", STATIONS_FILE, "-n", "20"],
     kestrel.OptionError),
    ("2412", {"eppler_cases": ["0.3", "2"], "format": "eppler"},
     ["--eppler-cases", ANSWERS_FILE, "-f", "eppler"], kestrel.OptionError),
]


@pytest.mark.parametrize("designation, keywords, arguments, error", REFUSALS)
def test_a_refusal_is_the_command_line_s_in_the_keywords_words(folder, designation, keywords,
                                                               arguments, error):
    # The command line reads the same values from its files.
    if "stations" in keywords:
        (folder / STATIONS_FILE).write_text(station_text(keywords["stations"]))
    if "eppler_cases" in keywords:
        (folder / ANSWERS_FILE).write_text(answers_text(keywords["eppler_cases"]))
    with pytest.raises(error) as raised:
        kestrel.section(designation, **keywords)
    assert isinstance(raised.value, ValueError)
    message = str(raised.value)
    expected = command_line_message(arguments, designation)
    # The command line names its options and files; Python names the keywords instead.
    for keyword in [*keywords, "format", "frame", "rotate", "redistribution"]:
        option = "--" + keyword.replace("_", "-")
        expected = (expected.replace(f"{option} {ANSWERS_FILE}", keyword)
                    .replace(f"{option} {STATIONS_FILE}", keyword))
    assert "--" not in message and "-f " not in message
    if error is kestrel.DesignationError:
        assert message == expected
    else:
        assert any(keyword in message for keyword in keywords)


# The messages in Python's words: the keyword and its value as they are written in the call.
KEYWORD_MESSAGES = [
    ({"mach": 0.5}, "mach= is for format='ises', not format='selig'"),
    ({"format": "geo", "dxf_spline": True}, "dxf_spline= is for format='dxf', not format='geo'"),
    ({"redistribution": False}, "redistribution=False is for frame='chord': the textbook frame "
                                "has no refit"),
    ({"pivot": 0.3}, "pivot= is the point rotate= turns about: give rotate= too"),
    ({"points": 1}, "points: '1' is not a whole number from 2 to 1000000"),
    ({"stations": [0.0, 0.5, 1.0], "points": 20},
     "stations= gives the stations itself: leave out points= and spacing="),
    ({"eppler_cases": ["0.3", "2"], "format": "eppler"},
     "eppler_cases: the answers end before the questions do"),
    ({"thickness": 0.1, "thickness_scale": 2},
     "thickness= and thickness_scale= both set the thickness: give one"),
    ({"use_fit": True}, "use_fit= writes the fitted CST outline: give fit='cst:N' too"),
    ({"mean_line_constants": "computed"},
     "mean_line_constants= is for cambered 5-digit sections (23012), and none is given"),
    ({"flap": "0.7,1.2t,10"}, "flap: a hinge given as a fraction of the thickness lies above 0 "
                              "(the lower surface) and below 1 (the upper)"),
    # A dataset and a CAD file are the command line's, never one section's.
    ({"format": "hdf5"},
     "format='hdf5' is written by the command line, not for one section: kestrel -f hdf5"),
]


@pytest.mark.parametrize("keywords, message", KEYWORD_MESSAGES)
def test_a_refusal_names_the_keyword_as_it_is_written(keywords, message):
    with pytest.raises(kestrel.OptionError) as raised:
        kestrel.section("2412", **keywords)
    assert str(raised.value) == message


def stub_keywords(function):
    """[(keyword, annotation, default)] of a function of the type stub, in order."""
    tree = ast.parse((Path(kestrel.__file__).parent / "__init__.pyi").read_text())
    definition = next(node for node in tree.body
                      if isinstance(node, ast.FunctionDef) and node.name == function)
    arguments = definition.args
    return [(argument.arg, ast.unparse(argument.annotation), ast.literal_eval(default))
            for argument, default in zip(arguments.kwonlyargs, arguments.kw_defaults)]


@pytest.mark.parametrize("function", ["section", "sections"])
def test_the_signature_and_the_stub_are_the_option_table_s(function):
    # sections() has one keyword of its own after the table's: stacked.
    own = [("stacked", "bool", False)] if function == "sections" else []
    table = [(keyword, default) for keyword, default, _, _ in _kestrel.keywords()]
    table += [(keyword, default) for keyword, _, default in own]
    parameters = list(inspect.signature(getattr(kestrel, function)).parameters.values())[1:]
    assert [(p.name, p.default) for p in parameters] == table
    assert all(p.kind is inspect.Parameter.KEYWORD_ONLY for p in parameters)
    # Both ways: every keyword of the table stands in the stub, with its type and default, and
    # the stub has none besides.
    expected = [(keyword, f"{kind} | None", default)
                for keyword, default, kind, _ in _kestrel.keywords()]
    assert stub_keywords(function) == expected + own


def test_a_default_given_writes_what_leaving_it_out_writes():
    # The keywords that apply to every section and format, given their defaults.
    given = {keyword: default for keyword, default, _, _ in _kestrel.keywords()
             if keyword in ("points", "spacing", "frame", "chord", "rotate", "offset", "format")}
    assert set(given) <= {keyword for keyword, *_ in _kestrel.keywords()}
    assert kestrel.section("2412", **given).text() == kestrel.section("2412").text()


def test_every_keyword_is_in_the_docstring():
    for keyword, _, _, _ in _kestrel.keywords():
        assert f"\n  {keyword}: " in kestrel.section.__doc__, keyword


def test_a_script_name_without_scr_is_refused_with_the_command_line_s_message(folder):
    with pytest.raises(kestrel.OptionError) as raised:
        kestrel.section("2412").write("wing.dat", format="scr")
    run = subprocess.run([KESTREL, "-f", "scr", "-o", "wing.dat", "2412"], capture_output=True)
    assert str(raised.value) == run.stderr.decode().splitlines()[0].removeprefix("kestrel: ")
    assert not Path("wing.dat").exists()


@pytest.mark.parametrize("call", [
    lambda: kestrel.section("2412", pionts=100),
    lambda: kestrel.section("2412", pionts=None),
    lambda: kestrel.sections(["2412"], output="x.led"),
    lambda: kestrel.section("2412", 100),
    lambda: kestrel.section(2412),
    lambda: kestrel.section("2412", points="100"),
    lambda: kestrel.section("2412", points=100.0),
    lambda: kestrel.section("2412", points=True),
    lambda: kestrel.section("2412", mach="0.2"),
    lambda: kestrel.section("2412", spacing=4.0),
    lambda: kestrel.section("2412", redistribution=0),
    lambda: kestrel.section("2412", stations="0 0.5 1"),
    lambda: kestrel.section("2412", stations=[[0.0, 1.0], [0.5, 1.0]]),
    lambda: kestrel.section("2412", stations=["0", "1"]),
    lambda: kestrel.section("2412", eppler_cases=[0.3], format="eppler"),
    lambda: kestrel.section("2412", offset=1),
    lambda: kestrel.section("2412", offset=(1, 2, 3)),
    lambda: kestrel.section("2412", offset="1,2"),
    lambda: kestrel.section("2412", te=[0.01]),
    lambda: kestrel.section("2412", format="dxf", dxf_spline=1),
    lambda: kestrel.section("2412", format="json", units=2.5),
    lambda: kestrel.section("2412").text(4.5),
    lambda: kestrel.section("2412").write(12),
    lambda: kestrel.sections("2412"),
    lambda: kestrel.sections(["2412", 23012]),
])
def test_a_bad_keyword_or_type_is_refused(call):
    with pytest.raises(TypeError):
        call()


def sweep_designations():
    """1,000 designations of every family."""
    four = [f"{m}{p}{t:02d}" for m in range(1, 10) for p in range(2, 8) for t in (9, 12, 15)]
    five = [f"{l}{p}{q}{t:02d}" for l in (2, 3) for p in range(1, 6) for q in (0, 1)
            for t in (12, 18)]
    modified = [f"00{t:02d}-{i}{p}" for t in (9, 12) for i in range(1, 9) for p in range(2, 7)]
    series6 = [f"6{f}-{c}{t:02d}" for f in range(3, 8) for c in range(0, 5) for t in (12, 15)]
    rest = ["16-212", "64A210", "65A012", "biconvex:0.08", "23012-63"]
    every = four + five + modified + series6 + rest
    return (every * (1000 // len(every) + 1))[:1000]


def test_a_sweep_equals_single_calls_in_order(capfd):
    designations = sweep_designations()
    swept = kestrel.sections(designations, points=40, format="ises")
    assert len(swept) == 1000
    for designation, section in zip(designations, swept):
        single = kestrel.section(designation, points=40, format="ises")
        assert section.name == single.name
        assert np.array_equal(section.coordinates, single.coordinates)
        assert section.text() == single.text()
    assert kestrel.sections([], points=40) == []
    # Nothing is printed, not even the table-stations report of the command line.
    kestrel.section("65-415", frame="naca")
    assert capfd.readouterr() == ("", "")


def test_a_sweep_raises_the_first_refusal_in_order():
    with pytest.raises(kestrel.DesignationError, match="^'24x12' is not a designation"):
        kestrel.sections(["2412", "24x12", "99x"])


def test_calls_from_several_threads_equal_calls_in_turn():
    designations = sweep_designations()[::5]
    in_turn = [kestrel.section(d, points=80).coordinates for d in designations]
    with ThreadPoolExecutor(max_workers=8) as pool:
        at_once = list(pool.map(lambda d: kestrel.section(d, points=80).coordinates,
                                designations))
        swept = list(pool.map(lambda part: kestrel.sections(part, points=80),
                              [designations[i::4] for i in range(4)]))
    for a, b in zip(in_turn, at_once):
        assert np.array_equal(a, b)
    for part, sections in enumerate(swept):
        for a, section in zip(in_turn[part::4], sections):
            assert np.array_equal(a, section.coordinates)


COORDINATE_FILE = Path(__file__).resolve().parent.parent / "files" / "coordinate_files" / "selig.dat"


def test_the_type_stub_names_what_the_module_has(tmp_path):
    import ast
    stub = ast.parse((Path(kestrel.__file__).parent / "__init__.pyi").read_text())
    definitions = [node for node in stub.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))]
    assert {node.name for node in definitions} == set(kestrel.__all__)
    for node in definitions:
        if isinstance(node, ast.FunctionDef):
            keywords = {argument.arg: None for argument in node.args.kwonlyargs}
            first = {"section": ["2412"], "sections": [["2412"]],
                     "read": [COORDINATE_FILE],
                     "from_coordinates": [kestrel.read(COORDINATE_FILE).coordinates],
                     "fit_naca": [COORDINATE_FILE],
                     "write_hdf5": [tmp_path / "all.h5", ["2412"]],
                     "loft": [[(0, 1, 0, 0, 0, "2412"), (1, 1, 0, 0, 0, "0012")],
                              tmp_path / "wing.stl"]}[node.name]
            try:
                getattr(kestrel, node.name)(*first, **keywords)
            except RuntimeError as missing:
                # A build without OpenCASCADE lofts nothing, and says so.
                assert node.name == "loft" and "apt-get" in str(missing)
        else:
            members = {item.name for item in node.body if isinstance(item, ast.FunctionDef)}
            assert members <= set(dir(getattr(kestrel, node.name)))
