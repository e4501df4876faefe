"""Sections as NumPy users expect them: one read-only array of coordinates, equality, a
representation, pickling (so a section goes to a process pool), the properties as attributes,
and the half thickness and mean line at any x."""

from __future__ import annotations

import os
from dataclasses import dataclass
from typing import Any

import numpy as np

from . import _kestrel

#: The measured properties, as attributes of a Section, under the JSON file's names.
PROPERTIES = (
    "thickness_ratio", "thickness_position", "max_camber", "camber_position",
    "leading_edge_radius", "trailing_edge_thickness", "trailing_edge_angle_degrees", "area",
    "chord", "upper_points", "lower_points",
)


#: The operations in the one order the engine runs them, and the fits after them: a method
#: whose operation comes after every one a section already has is one more keyword of it.
_OPERATION_ORDER = {
    "thickness": 0, "camber": 0, "thickness_scale": 0, "camber_scale": 0, "le_radius": 1,
    "te_gap": 2, "blend": 3, "flap": 4, "unit_chord": 5, "fit": 6, "use_fit": 6,
}
#: The keywords of the placement and of the files, which a section made again from the points
#: of another keeps; every other keyword made those points.
_PLACEMENT_AND_FILES = {
    "chord", "rotate", "pivot", "offset", "format", "upstream", "downstream", "mach",
    "eppler_cases", "mesh_size", "farfield", "farfield_box", "dxf_spline", "scr_spline", "units",
    "with_points",
}


def _read_only(array: np.ndarray) -> np.ndarray:
    array.setflags(write=False)
    return array


def _given(keywords: dict[str, Any], name: str) -> bool:
    return keywords.get(name) not in (None, False)


def _number(method: str, name: str, value: Any) -> str:
    """The text of a method's number, as the keywords write it."""
    if isinstance(value, bool) or not isinstance(value, (int, float, np.integer, np.floating)):
        raise TypeError(f"{method}(): {name} must be a number, not {type(value).__name__}")
    return repr(float(value)) if not isinstance(value, (int, np.integer)) else str(int(value))


def _native_keywords(keywords: dict[str, Any]) -> dict[str, Any]:
    """The keywords as the extension takes them: a Section to blend with as its native one."""
    blend = keywords.get("blend")
    if isinstance(blend, (tuple, list)) and blend and isinstance(blend[0], Section):
        return {**keywords, "blend": (blend[0]._native, *blend[1:])}
    return keywords


@dataclass(frozen=True)
class CstFit:
    """Kulfan (CST) coefficients of one order for both surfaces, in the frame of the points
    (the nose at (0, 0), the middle of the trailing edge at (1, 0)):

        y(x) = sqrt(x) (1 - x) sum_i A_i C(N, i) x^i (1 - x)^(N - i)
               + leading_edge x (1 - x)^(N + 1/2) + x z_te

    with `upper` and `lower` the N + 1 coefficients A of each surface, `trailing_edge` the
    heights z_te (upper, lower), and `largest_distance` that of a point from the fitted
    outline, in chords."""

    order: int
    upper: np.ndarray
    lower: np.ndarray
    leading_edge: float
    trailing_edge: tuple[float, float]
    largest_distance: float


@dataclass(frozen=True)
class NacaFamilyFit:
    """One family's nearest section: the continuous parameters (4-digit: camber m, position p,
    thickness t; 5-digit: camber is the design lift coefficient), the trailing edge and the way
    the thickness is laid off that fit best, their largest distance from the points, and the
    designation they round to with its own largest distance (chords)."""

    camber: float
    position: float
    thickness: float
    closed_trailing_edge: bool
    thickness_vertical: bool
    largest_distance: float
    designation: str
    designation_distance: float


@dataclass(frozen=True)
class NacaFit:
    """The NACA 4- and 5-digit sections nearest to some points: `designation` is the nearer of
    the two designations and `designation_distance` its largest distance from the points; `m`,
    `p`, `t` and `largest_distance` are the continuous 4-digit fit's; `section` is the
    designation's section at the points' count."""

    designation: str
    designation_distance: float
    m: float
    p: float
    t: float
    largest_distance: float
    four_digit: NacaFamilyFit
    five_digit: NacaFamilyFit
    section: "Section"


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

    @property
    def cst(self) -> CstFit | None:
        """The CST fit the section was asked for (fit="cst:N", or fit_cst), of its points
        before the fitted outline took their place; None without one."""
        values = self._native.cst
        return None if values is None else CstFit(**values)

    def _naca(self) -> tuple[NacaFamilyFit, NacaFamilyFit, str]:
        values = self._native.naca
        return (NacaFamilyFit(**values["four_digit"]), NacaFamilyFit(**values["five_digit"]),
                values["nearest"])

    # ----- Operations: each gives a new Section, made as the keyword of the same name makes it.

    def _operated(self, operation: dict[str, Any]) -> "Section":
        """The section with the operation's keywords: one more keyword of the same call where
        the operation comes after every one this section has (the engine runs them in one
        order); otherwise a section of this one's points (before the placement) with the
        operation and this section's placement and file keywords."""
        order = min(_OPERATION_ORDER[name] for name in operation)
        later = [name for name, at in _OPERATION_ORDER.items()
                 if _given(self._keywords, name) and (at > order or name in operation)]
        # Thickness and camber of the same quantity, value or scale, set it twice.
        if "thickness" in operation or "thickness_scale" in operation:
            later += [n for n in ("thickness", "thickness_scale") if _given(self._keywords, n)]
        if "camber" in operation or "camber_scale" in operation:
            later += [n for n in ("camber", "camber_scale") if _given(self._keywords, n)]
        if not later:
            return _remake(self._designation, {**self._keywords, **operation}, self._maker)
        kept = {k: v for k, v in self._keywords.items() if k in _PLACEMENT_AND_FILES}
        shape = {k: v for k, v in self._keywords.items() if k not in _PLACEMENT_AND_FILES}
        upper, lower = _remake(self._designation, shape, self._maker)._native.surfaces
        return _remake(None, {"upper": upper, "lower": lower, "name": self.name, **kept,
                              **operation}, "from_coordinates")

    def flap(self, x: float, y: float | str, deg: float) -> "Section":
        """A plain flap hinged at x/c = x and y/c = y (or y = "0.5t", a fraction of the local
        thickness above the lower surface), turned deg degrees, trailing edge down: the
        keyword flap="x,y,deg"."""
        hinge = y if isinstance(y, str) else _number("flap", "y", y)
        return self._operated({"flap": f"{_number('flap', 'x', x)},{hinge},"
                                       f"{_number('flap', 'deg', deg)}"})

    def scaled(self, thickness: float | None = None, camber: float | None = None,
               thickness_scale: float | None = None,
               camber_scale: float | None = None) -> "Section":
        """The largest thickness or camber set (fractions of the chord), or scaled by a
        factor: the keywords of the same names."""
        given = {name: value for name, value in (("thickness", thickness), ("camber", camber),
                                                 ("thickness_scale", thickness_scale),
                                                 ("camber_scale", camber_scale))
                 if value is not None}
        if not given:
            raise TypeError("scaled() needs thickness, camber, thickness_scale or camber_scale")
        for name, value in given.items():
            _number("scaled", name, value)
        return self._operated(given)

    def te_gap(self, h: float, d: float) -> "Section":
        """The trailing edge opened or closed to a gap of h, blended over the last fraction d
        of the chord: the keyword te_gap="h,d"."""
        return self._operated({"te_gap": f"{_number('te_gap', 'h', h)},"
                                         f"{_number('te_gap', 'd', d)}"})

    def le_radius(self, f: float, d: float) -> "Section":
        """The leading-edge radius scaled by f, blended over the first fraction d of the
        chord: the keyword le_radius="f,d"."""
        return self._operated({"le_radius": f"{_number('le_radius', 'f', f)},"
                                            f"{_number('le_radius', 'd', d)}"})

    def blend(self, other: Any, f: float) -> "Section":
        """The section mixed with other at the fraction f (0: this section, 1: other): other
        is a designation (made at this section's stations and frame), a coordinate file's path
        or a Section (each taken on its unit chord)."""
        _number("blend", "f", f)
        if isinstance(other, str) and not _is_path(other):
            return self._operated({"blend": f"{other},{_number('blend', 'f', f)}"})
        if isinstance(other, os.PathLike):
            other = os.fspath(other)
        return self._operated({"blend": (other, f)})

    def fit_cst(self, n: int) -> "Section":
        """The section of the Kulfan (CST) fit of order n (1 to 16) of this section's points,
        at its own stations; the coefficients are its `cst`."""
        if isinstance(n, bool) or not isinstance(n, (int, np.integer)):
            raise TypeError(f"fit_cst(): n must be an int, not {type(n).__name__}")
        return self._operated({"fit": f"cst:{int(n)}", "use_fit": True})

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
        native = _kestrel.from_coordinates(coordinates, **_native_keywords(keywords))
        return Section(native, coordinates, keywords, "from_coordinates")


def _is_path(text: str) -> bool:
    """Whether a str names a coordinate file rather than a designation, as the command line
    tells them: a '/' or an ending .dat, .csv or .txt."""
    return "/" in text or text.lower().endswith((".dat", ".csv", ".txt"))


def _remake(argument: Any, keywords: dict[str, Any], maker: str = "section") -> Section:
    function = {"section": _kestrel.section, "read": _kestrel.read,
                "from_coordinates": _kestrel.from_coordinates}[maker]
    return Section(function(argument, **_native_keywords(keywords)), argument, keywords, maker)


def fit_naca(points: Any, **options: Any) -> NacaFit:
    """The NACA 4- and 5-digit sections nearest to a Section, an (N, 2) array of points in
    Selig order or a coordinate file's path (read with options)."""
    if isinstance(points, Section):
        fitted = points._operated({"fit": "naca"})
    elif isinstance(points, (str, bytes, os.PathLike)):
        fitted = _remake(points, {**options, "fit": "naca"}, "read")
    else:
        fitted = _remake(points, {**options, "fit": "naca"}, "from_coordinates")
    four, five, nearest = fitted._naca()
    chosen = five if nearest == five.designation else four
    return NacaFit(designation=nearest, designation_distance=chosen.designation_distance,
                   m=four.camber, p=four.position, t=four.thickness,
                   largest_distance=four.largest_distance, four_digit=four, five_digit=five,
                   section=_remake(nearest, {"points": max(len(fitted), 2)}))
