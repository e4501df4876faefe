"""NACA wing sections of every family as NumPy arrays, and The Kestrel's files byte for byte.

    import kestrel
    s = kestrel.section("2412", points=160)
    s.coordinates          # (2N - 1, 2) float64, Selig order
    s.text("ises")         # the command line's ISES file

The keywords are the command line's long options with '_' for '-': see help(kestrel.section).
"""

from ._kestrel import DesignationError, OptionError, Section, section, sections

__all__ = ["DesignationError", "OptionError", "Section", "section", "sections"]
