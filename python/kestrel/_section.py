"""Sections as NumPy users expect them: one read-only array of coordinates, equality, a
representation, pickling (so a section goes to a process pool), the properties as attributes,
and the half thickness and mean line at any x."""

from __future__ import annotations

from typing import Any

import numpy as np

from . import _kestrel

#: The measured properties, as attributes of a Section, under the JSON file's names.
PROPERTIES = (
    "thickness_ratio", "thickness_position", "max_camber", "camber_position",
    "leading_edge_radius", "trailing_edge_thickness", "trailing_edge_angle_degrees", "area",
    "chord", "upper_points", "lower_points",
)


def _read_only(array: np.ndarray) -> np.ndarray:
    array.setflags(write=False)
    return array


class Section:
    """A computed wing section: its points, its properties and its files.

    The arrays are computed once and read-only: a change to them raises, instead of being
    silently lost on a fresh copy. Two sections are equal when they were made from the same
    designation with the same keywords (and so hold the same points)."""

    __slots__ = ("_native", "_designation", "_keywords", "_arrays", "_properties", "_maker")

    def __init__(self, native: _kestrel.Section, designation: Any, keywords: dict[str, Any],
                 maker: str = "section"):
        # What made it, so that it can be made again: section(designation), read(path) or
        # from_coordinates(array), with the keywords.
        self._maker = maker
        self._native = native
        self._designation = designation
        self._keywords = dict(keywords)
        self._arrays: dict[str, np.ndarray] = {}
        self._properties: dict[str, Any] | None = None

    def _array(self, name: str) -> np.ndarray:
        if name not in self._arrays:
            self._arrays[name] = _read_only(np.asarray(getattr(self._native, name)))
        return self._arrays[name]

    @property
    def name(self) -> str:
        """The section's name as the files write it, e.g. "NACA 2412"."""
        return self._native.name

    @property
    def designation(self) -> str:
        """The designation the section was made from, as given."""
        return self._designation

    @property
    def coordinates(self) -> np.ndarray:
        """(2N - 1, 2) x/c, y/c in Selig order, read-only (the same array each time)."""
        return self._array("coordinates")

    @property
    def upper(self) -> np.ndarray:
        """(N, 2) upper surface, leading edge first, read-only."""
        return self._array("upper")

    @property
    def lower(self) -> np.ndarray:
        """(N, 2) lower surface, leading edge first, read-only."""
        return self._array("lower")

    @property
    def properties(self) -> dict[str, Any]:
        """The measured properties of the JSON file, as a dict (a copy)."""
        if self._properties is None:
            self._properties = dict(self._native.properties)
        return dict(self._properties)

    def __getattr__(self, name: str) -> Any:
        # Only the properties are looked up here: every other name is a real attribute.
        if name in PROPERTIES:
            return self.properties[name]
        raise AttributeError(f"'Section' object has no attribute '{name}'")

    def _surface_at(self, surface: np.ndarray, x: Any) -> np.ndarray:
        """The surface's y at x, along its points (which run from the nose in x)."""
        return np.interp(np.asarray(x, dtype=np.float64), surface[:, 0], surface[:, 1])

    def thickness(self, x: Any) -> np.ndarray | float:
        """The distance between the surfaces at x (x/c, a number or an array), read off the
        points linearly: the full thickness, not the half of a thickness law."""
        value = self._surface_at(self.upper, x) - self._surface_at(self.lower, x)
        return float(value) if np.ndim(value) == 0 else value

    def camber(self, x: Any) -> np.ndarray | float:
        """The mean line at x: halfway between the surfaces, read off the points linearly."""
        value = (self._surface_at(self.upper, x) + self._surface_at(self.lower, x)) / 2.0
        return float(value) if np.ndim(value) == 0 else value

    def text(self, format: Any = None) -> str:
        """The file's whole text in the format, byte for byte the command line's."""
        return self._native.text(format)

    def write(self, path: Any = None, format: Any = None) -> str:
        """Writes text(format) under path (None: the command line's default name); returns
        the path."""
        return self._native.write(path, format)

    def __len__(self) -> int:
        return len(self._native)

    def __array__(self, dtype: Any = None, copy: Any = None) -> np.ndarray:
        if copy:
            return np.array(self.coordinates, dtype=dtype)
        return self.coordinates if dtype is None else self.coordinates.astype(dtype)

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Section):
            return NotImplemented
        return self.name == other.name and np.array_equal(self.coordinates, other.coordinates)

    def __hash__(self) -> int:
        return hash((self.name, self.coordinates.tobytes()))

    def __repr__(self) -> str:
        return f"<Section {self.name}: {len(self)} points per surface>"

    def __reduce__(self):
        # Made again from what made it: the same points, byte for byte, in any process.
        return _remake, (self._designation, self._keywords, self._maker)

    @staticmethod
    def from_coordinates(coordinates: Any = None, **keywords: Any) -> "Section":
        """kestrel.from_coordinates."""
        native = _kestrel.from_coordinates(coordinates, **keywords)
        return Section(native, coordinates, keywords, "from_coordinates")


def _remake(argument: Any, keywords: dict[str, Any], maker: str = "section") -> Section:
    function = {"section": _kestrel.section, "read": _kestrel.read,
                "from_coordinates": _kestrel.from_coordinates}[maker]
    return Section(function(argument, **keywords), argument, keywords, maker)
