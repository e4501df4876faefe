"""NACA wing sections of every family as NumPy arrays, and The Kestrel's files byte for byte.

    import kestrel
    s = kestrel.section("2412", points=160)
    s.coordinates          # (2N - 1, 2) float64, Selig order
    s.text("ises")         # the command line's ISES file

The keywords are the command line's long options with '_' for '-': see help(kestrel.section).
"""

import functools
import inspect
import os

import numpy as np

from . import _kestrel
from ._kestrel import DesignationError, OptionError
from ._section import (PROPERTIES, CstFit, NacaFamilyFit, NacaFit, Section, _is_path,
                       _native_keywords, fit_naca)

__version__ = _kestrel.__version__

__all__ = ["CstFit", "DesignationError", "NacaFamilyFit", "NacaFit", "OptionError", "Section",
           "fit_naca", "from_coordinates", "read", "section", "loft", "sections", "write_hdf5"]


def _with_keywords(call, function, first, extra=(), without=()):
    """call with the extension function's docstring and a signature of its keywords and their
    defaults, read from the option table the extension exports (then the extra ones)."""
    call = functools.wraps(function)(call)
    parameters = [inspect.Parameter(name, inspect.Parameter.POSITIONAL_OR_KEYWORD)
                  for name in ([first] if isinstance(first, str) else first)]
    parameters += [inspect.Parameter(keyword, inspect.Parameter.KEYWORD_ONLY, default=default)
                   for keyword, default, _, _ in _kestrel.keywords() if keyword not in without]
    parameters += [inspect.Parameter(keyword, inspect.Parameter.KEYWORD_ONLY, default=default)
                   for keyword, default in extra]
    call.__signature__ = inspect.Signature(parameters)
    return call


def _section(designation, **options):
    return Section(_kestrel.section(designation, **_native_keywords(options)), designation,
                   options)


def _stacked(made):
    """One (n, m, 2) array of the sections' coordinates and a dict of property columns."""
    counts = sorted({len(s.coordinates) for s in made})
    if len(counts) > 1:
        raise OptionError(f"stacked=True needs sections of the same point count; these have "
                          f"{', '.join(map(str, counts))} coordinate rows")
    coordinates = np.stack([s.coordinates for s in made]) if made else np.empty((0, 0, 2))
    columns = {name: np.array([s.properties[name] for s in made]) for name in PROPERTIES}
    return coordinates, columns


def _sections(designations, *, stacked=False, **options):
    designations = list(designations) if not isinstance(designations, str) else designations
    made = [Section(native, designation, options) for native, designation
            in zip(_kestrel.sections(designations, **_native_keywords(options)), designations)]
    return _stacked(made) if stacked else made


section = _with_keywords(_section, _kestrel.section, "designation")
sections = _with_keywords(_sections, _kestrel.sections, "designations", [("stacked", False)])
sections.__doc__ += ("\nstacked: True returns (coordinates, properties) instead: one (n, m, 2) "
                     "float64 array and a dict of NumPy property columns; sections of different "
                     "point counts are refused.\n")


def _read(path, **options):
    return Section(_kestrel.read(path, **_native_keywords(options)), path, options, "read")


def from_coordinates(coordinates=None, **options):
    """The section of an (N, 2) array in Selig order, or of upper= and lower= (each from the
    leading edge), with read()'s keywords."""
    return Section(_kestrel.from_coordinates(coordinates, **_native_keywords(options)),
                   coordinates, options, "from_coordinates")


# A section of coordinates: read(path) for a file, from_coordinates(array) (also
# Section.from_coordinates) for points in hand; the keywords are section()'s and normalise.
read = _with_keywords(_read, _kestrel.read, "path", [("normalise", False)])


def _write_hdf5(path, sections, *, compress=False, **options):
    if "format" in options:
        raise TypeError("write_hdf5() got an unexpected keyword argument 'format': the file is "
                        "HDF5")
    if not isinstance(sections, (str, bytes)):
        sections = [s._native if isinstance(s, Section) else s for s in sections]
    return _kestrel.write_hdf5(path, sections, compress, **options)


# Many sections in one HDF5 file: the designations made with the keywords, the Sections as
# they stand.
write_hdf5 = _with_keywords(_write_hdf5, _kestrel.write_hdf5, ["path", "sections"],
                            [("compress", False)], without={"format"})


#: A station's fields in the order of a line of the command line's station table.
_STATION_FIELDS = ("span", "chord", "twist", "x", "z", "section")


def _station(number, station, options):
    """(span, chord, twist, x, z, native section) of a tuple or a dict of those fields (twist,
    x and z 0 where a dict leaves them out); a designation or a path is made with the options."""
    if isinstance(station, dict):
        unknown = set(station) - set(_STATION_FIELDS)
        if unknown:
            raise TypeError(f"loft(): station {number} has no field {sorted(unknown)[0]!r}; "
                            f"its fields are {', '.join(_STATION_FIELDS)}")
        station = tuple(station.get(name, 0.0) if name in ("twist", "x", "z") else station[name]
                        for name in _STATION_FIELDS)
    if isinstance(station, (str, bytes)) or len(station) != 6:
        raise TypeError(f"loft(): station {number} must be (span, chord, twist, x, z, section)")
    *numbers, made = station
    for name, value in zip(_STATION_FIELDS, numbers):
        if isinstance(value, bool) or not isinstance(value, (int, float, np.integer, np.floating)):
            raise TypeError(f"loft(): station {number}: the {name} must be a number, not "
                            f"{type(value).__name__}")
    if not isinstance(made, Section):
        try:
            if isinstance(made, os.PathLike) or (isinstance(made, str) and _is_path(made)):
                made = _read(made, normalise=True, **options)
            else:
                made = _section(made, **options)
        except ValueError as refusal:
            raise type(refusal)(f"loft(): station {number}: {refusal}") from None
    return (*map(float, numbers), made._native)


def _loft(stations, path, *, ruled=True, stl_tolerance=None, units=None, **options):
    if isinstance(stations, (str, bytes)):
        raise TypeError("loft(): stations must be a sequence of (span, chord, twist, x, z, "
                        "section) tuples or dicts")
    # The pivot is the loft's, which the stations' twists turn about.
    made = {name: value for name, value in options.items() if name != "pivot"}
    native = [_station(number, station, made) for number, station in enumerate(stations, start=1)]
    return _kestrel.loft(native, path, ruled, stl_tolerance, units, **options)


_loft.__doc__ = """loft(stations, path, *, ruled=True, stl_tolerance=None, units=None,
     **options) -> str

A wing lofted through sections at span stations, written as STEP (.step, .stp), IGES (.iges,
.igs) or STL (.stl) by the path's extension, as the command line's --wing writes it. Each
station is (span, chord, twist, x, z, section) or a dict of those fields: the span position,
the chord, the twist in degrees nose up about the pivot, the leading edge's x and z offsets,
and the section: a designation or a coordinate file's path (made with the options, a file on
its unit chord), or a Section (made with its own options; its placement is the station's).
ruled=False lofts one smooth surface through every station; stl_tolerance is the STL's largest
deviation as a fraction of the smallest chord; units names the length unit of a STEP or IGES
file. The options are section()'s (points, spacing, frame, te, the operations, pivot); chord,
rotate and offset are each station's, and the chordwise stations= of section() are left to
points and spacing here. Returns the path. OptionError or DesignationError
(ValueError) for a refused station or option, OSError when the file cannot be written,
RuntimeError where the module was built without OpenCASCADE (naming its Debian packages).
"""

# The loft's own parameters, then section()'s keywords without those each station gives.
loft = _with_keywords(_loft, _loft, ["stations", "path"],
                      [("ruled", True), ("stl_tolerance", None), ("units", None)],
                      without={"format", "chord", "rotate", "offset", "units", "stations"})
