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

class CstFit:
    """Kulfan (CST) coefficients of one order for both surfaces, in the frame of the points:
    y(x) = sqrt(x) (1 - x) sum_i A_i C(N, i) x^i (1 - x)^(N - i) + leading_edge x (1 - x)^(N + 1/2)
    + x z_te."""

    order: int
    upper: npt.NDArray[np.float64]
    lower: npt.NDArray[np.float64]
    leading_edge: float
    trailing_edge: tuple[float, float]
    largest_distance: float

class NacaFamilyFit:
    """One NACA family's nearest section: continuous parameters (camber is m for the 4-digit
    law, the design lift coefficient for the 5-digit), and the designation they round to."""

    camber: float
    position: float
    thickness: float
    closed_trailing_edge: bool
    thickness_vertical: bool
    largest_distance: float
    designation: str
    designation_distance: float

class NacaFit:
    """The nearest NACA 4- and 5-digit sections: the nearer designation and its distance, the
    continuous 4-digit m, p, t and their distance, both families, and the designation's
    section."""

    designation: str
    designation_distance: float
    m: float
    p: float
    t: float
    largest_distance: float
    four_digit: NacaFamilyFit
    five_digit: NacaFamilyFit
    section: Section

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
    @property
    def cst(self) -> CstFit | None:
        """The CST fit the section was asked for (fit="cst:N" or fit_cst), else None."""
    def flap(self, x: float, y: float | str, deg: float) -> Section:
        """A plain flap hinged at x/c, y/c (or "0.5t" of the thickness), deg degrees down."""
    def scaled(
        self,
        thickness: float | None = None,
        camber: float | None = None,
        thickness_scale: float | None = None,
        camber_scale: float | None = None,
    ) -> Section:
        """The largest thickness or camber set, or scaled by a factor."""
    def te_gap(self, h: float, d: float) -> Section:
        """The trailing edge set to a gap h, blended over the last fraction d."""
    def le_radius(self, f: float, d: float) -> Section:
        """The leading-edge radius scaled by f, blended over the first fraction d."""
    def blend(self, other: str | Path | Section, f: float) -> Section:
        """Mixed with other (a designation, a coordinate file or a Section) at fraction f."""
    def fit_cst(self, n: int) -> Section:
        """The section of the CST fit of order n; its coefficients are its cst."""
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
    blend: str | tuple[str | Path | Section, float] | None = None,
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
    blend: str | tuple[str | Path | Section, float] | None = None,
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

def fit_naca(points: Section | npt.ArrayLike | Path, **options: object) -> NacaFit:
    """The NACA 4- and 5-digit sections nearest to a Section, an (N, 2) array in Selig order or
    a coordinate file (read with options)."""

def write_hdf5(
    path: Path,
    sections: Sequence[str | Section],
    *,
    compress: bool = False,
    **options: object,
) -> str:
    """Writes the sections (designations made with the options, and Sections) into one HDF5
    file, the layout of the command line's -f hdf5; returns the path. OSError when it cannot
    be written; RuntimeError in a build without HDF5 (libhdf5-dev)."""

Station = Union[tuple[float, float, float, float, float, Union[str, Path, Section]], dict[str, Any]]
"""(span, chord, twist, x, z, section), or a dict of those fields (twist, x and z 0 if left out)."""

def loft(
    stations: Sequence[Station],
    path: Path,
    *,
    points: int | None = 100,
    spacing: Name | None = "cosine",
    frame: str | None = "naca",
    te: str | float | None = None,
    pivot: float | None = 0.25,
    ruled: bool = True,
    stl_tolerance: float | None = None,
    units: str | None = None,
    **options: object,
) -> str:
    """A wing lofted through the sections at the stations, written as STEP, IGES or STL by the
    path's extension, as the command line's --wing writes it; returns the path. RuntimeError in
    a build without OpenCASCADE (naming its Debian packages)."""
