"""Sections as NumPy users expect them: read-only arrays, equality, pickling, read-offs at any x
and the stacked sweep."""

import multiprocessing
import pickle
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import pytest

import kestrel
from kestrel import _kestrel


def test_the_version_is_the_program_s():
    assert kestrel.__version__ == _kestrel.__version__
    assert [int(part) for part in kestrel.__version__.split(".")] >= [4, 5]


@pytest.mark.parametrize("name", ["coordinates", "upper", "lower"])
def test_each_array_is_one_read_only_array(name):
    s = kestrel.section("2412", points=40)
    array = getattr(s, name)
    assert array is getattr(s, name)
    with pytest.raises(ValueError):
        array[0, 1] = 1.0


def test_a_section_is_its_coordinates_to_numpy():
    s = kestrel.section("2412", points=40)
    assert np.asarray(s) is s.coordinates
    assert np.array(s, dtype=np.float32).dtype == np.float32
    assert np.array(s, copy=True).flags.writeable


def test_equal_sections_hash_alike_and_others_differ():
    a, b = kestrel.section("2412", points=40), kestrel.section("naca 2412", points=40)
    assert a == b and hash(a) == hash(b)
    assert a != kestrel.section("2412", points=41)
    assert a != kestrel.section("2415", points=40)
    assert len({a, b}) == 1
    assert "NACA 2412" in repr(a)


def _thickness_ratio(section):
    return section.thickness_ratio


def test_a_section_goes_to_a_process_pool_and_comes_back_equal():
    made = kestrel.sections(["0012", "23015", "63-212"], points=50, te="closed")
    with ProcessPoolExecutor(2, mp_context=multiprocessing.get_context("spawn")) as pool:
        back = list(pool.map(pickle.loads, [pickle.dumps(s) for s in made]))
        ratios = list(pool.map(_thickness_ratio, made))
    assert back == made
    assert all(np.array_equal(a.coordinates, b.coordinates) for a, b in zip(made, back))
    assert ratios == [s.thickness_ratio for s in made]


def test_the_properties_are_attributes():
    s = kestrel.section("4412", points=80)
    for name, value in s.properties.items():
        assert getattr(s, name) == value
    assert s.thickness_ratio == pytest.approx(0.12, abs=2e-3)
    with pytest.raises(AttributeError):
        s.no_such_property


def test_thickness_and_camber_are_read_off_the_surfaces():
    s = kestrel.section("2412", points=200)
    upper, lower = s.upper, s.lower
    # At an upper point, the point's own y less the lower surface's, interpolated.
    x = upper[57, 0]
    assert s.thickness(x) == upper[57, 1] - np.interp(x, lower[:, 0], lower[:, 1])
    xs = np.linspace(0.0, 1.0, 101)
    thickness, camber = s.thickness(xs), s.camber(xs)
    assert thickness.shape == camber.shape == (101,)
    assert isinstance(s.thickness(0.3), float)
    assert thickness.max() == pytest.approx(s.thickness_ratio, abs=2e-3)
    assert camber.max() == pytest.approx(s.max_camber, abs=2e-3)
    assert xs[camber.argmax()] == pytest.approx(0.4, abs=0.02)
    symmetric = kestrel.section("0012", points=200)
    assert np.allclose(symmetric.camber(xs), 0.0, atol=1e-12)
    assert symmetric.thickness(symmetric.upper[57, 0]) == 2 * symmetric.upper[57, 1]


def test_stacked_sections_are_one_array_and_property_columns():
    designations = ["0012", "2412", "4415"]
    coordinates, columns = kestrel.sections(designations, points=60, stacked=True)
    single = [kestrel.section(d, points=60) for d in designations]
    assert coordinates.shape == (3, 119, 2) and coordinates.dtype == np.float64
    assert np.array_equal(coordinates, np.stack([s.coordinates for s in single]))
    assert set(columns) == set(single[0].properties)
    for name, column in columns.items():
        assert isinstance(column, np.ndarray)
        assert list(column) == [s.properties[name] for s in single]


def test_stacked_sections_of_different_point_counts_are_refused():
    # A series-6 section without the redistribution keeps points of its own.
    with pytest.raises(kestrel.OptionError, match="same point count"):
        kestrel.sections(["0012", "63-212"], points=60, frame="chord", redistribution=False,
                         stacked=True)
