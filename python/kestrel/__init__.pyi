"""NACA wing sections of every family as NumPy arrays, and The Kestrel's files byte for byte."""

import os
from typing import Any, Literal, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

Name = Union[str, int]
"""A name of the command line's list, or its number there."""

Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]

__version__: str
"""The program's version, e.g. "4.5"."""

class DesignationError(ValueError):
    """A designation that is none of the accepted forms, or whose section cannot be computed."""

class OptionError(ValueError):
    """An option value that is refused, or an option given where it changes nothing; the
    message names the keyword."""

class Section:
    """A computed wing section: its points and its files. The arrays are read-only and the
    same each time; sections are equal with the same name and points, and pickle."""

    @property
    def name(self) -> str:
        """The section's name as the files write it, e.g. "NACA 2412"."""
    @property
    def properties(self) -> dict[str, float | int]:
        """The measured properties of the JSON file, as a dict."""
    @property
    def coordinates(self) -> npt.NDArray[np.float64]:
        """(2N - 1, 2) x/c, y/c in Selig order, upper trailing edge to the leading edge (once)
        to the lower trailing edge; (2N, 2) where the surfaces begin at different points. The
        numbers of the Selig file, exactly."""
    @property
    def upper(self) -> npt.NDArray[np.float64]:
        """(N, 2) upper surface, leading edge first."""
    @property
    def lower(self) -> npt.NDArray[np.float64]:
        """(N, 2) lower surface, leading edge first."""
    def text(self, format: Name | None = None) -> str:
        """The file's whole text in the format (None: the one asked with), byte for byte the
        command line's."""
    def write(self, path: Path | None = None, format: Name | None = None) -> str:
        """Writes text(format) under path (None: the command line's default name here);
        returns the path. OSError when it cannot be written."""
    def __len__(self) -> int:
        """Points per surface."""
    def thickness(self, x: npt.ArrayLike) -> Any:
        """The distance between the surfaces at x/c (a number or an array)."""
    def camber(self, x: npt.ArrayLike) -> Any:
        """The mean line at x/c (a number or an array), halfway between the surfaces."""
    def __array__(self, dtype: Any = None, copy: Any = None) -> npt.NDArray[Any]:
        """The coordinates."""
    thickness_ratio: float
    thickness_position: float
    max_camber: float
    camber_position: float
    leading_edge_radius: float
    trailing_edge_thickness: float
    trailing_edge_angle_degrees: float
    area: float
    chord: float
    upper_points: int
    lower_points: int
    @staticmethod
    def from_coordinates(
        coordinates: npt.ArrayLike | None = None,
        *,
        upper: npt.ArrayLike | None = None,
        lower: npt.ArrayLike | None = None,
        name: str | None = None,
        normalise: bool | None = False,
        **options: object,
    ) -> Section:
        """kestrel.from_coordinates."""

def section(
    designation: str,
    *,
    points: int | None = 100,
    spacing: Name | None = "cosine",
    stations: npt.ArrayLike | None = None,
    redistribution: bool | None = True,
    computational_points: int | None = 100,
    mean_line_a: float | None = 1.0,
    mean_line_constants: str | None = "published",
    frame: str | None = "naca",
    te: str | float | None = None,
    chord: float | None = 1.0,
    rotate: float | None = 0.0,
    pivot: float | None = 0.25,
    offset: tuple[float, float] | None = (0.0, 0.0),
    flap: str | None = None,
    thickness: float | None = None,
    camber: float | None = None,
    thickness_scale: float | None = None,
    camber_scale: float | None = None,
    te_gap: str | None = None,
    le_radius: str | None = None,
    blend: str | None = None,
    unit_chord: bool | None = False,
    fit: str | None = None,
    use_fit: bool | None = False,
    format: Name | None = "selig",
    upstream: float | None = 2.0,
    downstream: float | None = 2.0,
    mach: float | None = 0.2,
    eppler_cases: str | Sequence[str] | None = None,
    mesh_size: float | None = None,
    farfield: float | None = 10.0,
    farfield_box: bool | None = False,
    dxf_spline: bool | None = False,
    scr_spline: bool | None = False,
    units: str | None = None,
    with_points: bool | None = False,
) -> Section:
    """The section of a designation (see help(kestrel.section) for the forms) with the command
    line's options; None keeps the default. An option its format or frame has no use for is
    refused, as on the command line. DesignationError or OptionError (ValueError) naming the
    keyword; TypeError for an unknown keyword or a wrong type."""

def sections(
    designations: Sequence[str],
    *,
    points: int | None = 100,
    spacing: Name | None = "cosine",
    stations: npt.ArrayLike | None = None,
    redistribution: bool | None = True,
    computational_points: int | None = 100,
    mean_line_a: float | None = 1.0,
    mean_line_constants: str | None = "published",
    frame: str | None = "naca",
    te: str | float | None = None,
    chord: float | None = 1.0,
    rotate: float | None = 0.0,
    pivot: float | None = 0.25,
    offset: tuple[float, float] | None = (0.0, 0.0),
    flap: str | None = None,
    thickness: float | None = None,
    camber: float | None = None,
    thickness_scale: float | None = None,
    camber_scale: float | None = None,
    te_gap: str | None = None,
    le_radius: str | None = None,
    blend: str | None = None,
    unit_chord: bool | None = False,
    fit: str | None = None,
    use_fit: bool | None = False,
    format: Name | None = "selig",
    upstream: float | None = 2.0,
    downstream: float | None = 2.0,
    mach: float | None = 0.2,
    eppler_cases: str | Sequence[str] | None = None,
    mesh_size: float | None = None,
    farfield: float | None = 10.0,
    farfield_box: bool | None = False,
    dxf_spline: bool | None = False,
    scr_spline: bool | None = False,
    units: str | None = None,
    with_points: bool | None = False,
    stacked: bool = False,
) -> Any:
    """The sections of the designations with the same options, in order, computed on several
    threads; the first refusal in order is raised. stacked=True: (coordinates, properties),
    one (n, m, 2) float64 array and a dict of NumPy property columns."""

def read(path: Path, *, normalise: bool | None = False, **options: object) -> Section:
    """The section of a coordinate file (Selig, Lednicer or the program's CSV), with section()'s
    keywords for repanelling and placement; normalise=True: on the unit chord."""

def from_coordinates(
    coordinates: npt.ArrayLike | None = None,
    *,
    upper: npt.ArrayLike | None = None,
    lower: npt.ArrayLike | None = None,
    name: str | None = None,
    normalise: bool | None = False,
    **options: object,
) -> Section:
    """The section of an (N, 2) array in Selig order, or of upper= and lower= (each from the
    leading edge), with read()'s keywords."""
