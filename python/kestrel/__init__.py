"""NACA wing sections of every family as NumPy arrays, and The Kestrel's files byte for byte.

    import kestrel
    s = kestrel.section("2412", points=160)
    s.coordinates          # (2N - 1, 2) float64, Selig order
    s.text("ises")         # the command line's ISES file

The keywords are the command line's long options with '_' for '-': see help(kestrel.section).
"""

import functools
import inspect

from . import _kestrel
from ._kestrel import DesignationError, OptionError, Section, from_coordinates

__all__ = ["DesignationError", "OptionError", "Section", "from_coordinates", "read", "section",
           "sections"]


def _with_keywords(function, first):
    """The extension's function with a signature of its keywords and their defaults, read from
    the option table the extension exports; the keywords given are passed on as given."""

    @functools.wraps(function)
    def call(*arguments, **options):
        return function(*arguments, **options)

    parameters = [inspect.Parameter(first, inspect.Parameter.POSITIONAL_OR_KEYWORD)]
    parameters += [inspect.Parameter(keyword, inspect.Parameter.KEYWORD_ONLY, default=default)
                   for keyword, default, _, _ in _kestrel.keywords()]
    call.__signature__ = inspect.Signature(parameters)
    return call


section = _with_keywords(_kestrel.section, "designation")
sections = _with_keywords(_kestrel.sections, "designations")
# A section of coordinates: read(path) for a file, from_coordinates(array) (also
# Section.from_coordinates) for points in hand; the keywords are section()'s and normalise.
read = _with_keywords(_kestrel.read, "path")
