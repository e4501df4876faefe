"""The operations and fits as methods of a Section: each makes what the keyword of the same
name makes, applies after the operations the section already has, pickles, and is refused
with the keyword's rule; the fits' values are the command line's."""

import json
import os
import pickle
import subprocess

import numpy as np
import pytest

import kestrel

KESTREL = os.environ["KESTREL_BINARY"]

# A method on a section against the keywords that make the same section: designation, the
# section's own keywords, the method, the keywords it adds.
AS_KEYWORDS = [
    ("2412", {}, lambda s: s.flap(0.7, "0.5t", 10), {"flap": "0.7,0.5t,10"}),
    ("0012", {"points": 60}, lambda s: s.flap(0.75, 0, -15), {"flap": "0.75,0,-15"}),
    ("2412", {"chord": 2.5, "rotate": 3}, lambda s: s.scaled(thickness=0.15),
     {"thickness": 0.15}),
    ("4412", {}, lambda s: s.scaled(thickness_scale=1.25, camber_scale=0.5),
     {"thickness_scale": 1.25, "camber_scale": 0.5}),
    ("23012", {"frame": "chord"}, lambda s: s.scaled(camber=0.03), {"camber": 0.03}),
    ("2412", {}, lambda s: s.te_gap(0.01, 0.8), {"te_gap": "0.01,0.8"}),
    ("4412", {"te": "closed"}, lambda s: s.le_radius(1.5, 0.1), {"le_radius": "1.5,0.1"}),
    ("2412", {}, lambda s: s.blend("0012", 0.3), {"blend": "0012,0.3"}),
    ("2412", {"format": "ises"}, lambda s: s.fit_cst(8), {"fit": "cst:8", "use_fit": True}),
    # Operations called in the engine's own order are keywords of one call.
    ("2412", {}, lambda s: s.scaled(thickness=0.14).te_gap(0.005, 0.5).flap(0.7, "0.5t", 5),
     {"thickness": 0.14, "te_gap": "0.005,0.5", "flap": "0.7,0.5t,5"}),
]


@pytest.mark.parametrize("designation, own, method, added", AS_KEYWORDS)
def test_a_method_makes_the_section_of_its_keyword(designation, own, method, added):
    made = method(kestrel.section(designation, **own))
    expected = kestrel.section(designation, **own, **added)
    assert made == expected
    assert made.text() == expected.text()
    assert pickle.loads(pickle.dumps(made)) == made


def test_an_operation_after_one_the_engine_runs_later_applies_to_its_result():
    flapped = kestrel.section("2412", chord=2).flap(0.7, "0.5t", 10)
    thinned = flapped.scaled(thickness=0.15)
    # The thickness is set on the flapped section, not before its flap as the keywords would.
    assert thinned.thickness_ratio == pytest.approx(0.15, abs=1e-4)
    before = kestrel.section("2412", chord=2, thickness=0.15, flap="0.7,0.5t,10")
    assert abs(before.thickness_ratio - 0.15) > 1e-3
    # The placement of the section stays its own.
    assert thinned.chord == pytest.approx(flapped.chord, rel=1e-3)
    assert pickle.loads(pickle.dumps(thinned)) == thinned
    # The same operation twice is applied twice.
    twice = kestrel.section("0012").scaled(thickness_scale=2).scaled(thickness_scale=0.75)
    assert twice.thickness_ratio == pytest.approx(0.18, abs=1e-4)


@pytest.mark.parametrize("method", [
    lambda s: s.flap(0.7, "0.5t", 0),
    lambda s: s.scaled(thickness_scale=1, camber_scale=1),
    lambda s: s.le_radius(1, 0.1),
    lambda s: s.blend("0012", 0),
    lambda s: s.blend(kestrel.section("4415"), 0),
])
@pytest.mark.parametrize("start, within", [
    (lambda: kestrel.section("2412"), None),
    # A section whose flap comes after these: they are applied to a section of its points,
    # which holds them in single precision, the flapped section's doubles rounded to floats:
    # its seven decimals lie within one unit of the last of the doubles' seven.
    (lambda: kestrel.section("2412", points=80).flap(0.7, "0.5t", 10), 1.01e-7),
])
def test_nothing_changes_for_an_operation_that_changes_nothing(start, within, method):
    section = start()
    changed = method(section)
    if within is None:
        assert changed.text() == section.text()
    else:
        assert changed.coordinates.shape == section.coordinates.shape
        assert np.abs(changed.coordinates - section.coordinates).max() <= within


def test_a_blend_with_a_section_or_a_file_is_the_blend_with_its_designation(tmp_path):
    section = kestrel.section("2412", points=80)
    other = kestrel.section("0012", points=80)
    path = other.write(tmp_path / "other.dat")
    by_name = section.blend("0012", 0.4)
    by_section = section.blend(other, 0.4)
    assert np.allclose(by_section.coordinates, by_name.coordinates, atol=2e-6)
    assert np.allclose(section.blend(path, 0.4).coordinates, by_name.coordinates, atol=2e-6)
    assert np.allclose(section.blend(tmp_path / "other.dat", 0.4).coordinates,
                       by_name.coordinates, atol=2e-6)
    # The keyword's one text, as the command line takes it.
    by_keyword = kestrel.section("2412", points=80, blend=f"{path},0.4")
    assert np.allclose(by_keyword.coordinates, by_name.coordinates, atol=2e-6)
    # Remade in another process from what made it, the other section with it.
    assert pickle.loads(pickle.dumps(by_section)) == by_section


def command_line_fit(designation, fit):
    run = subprocess.run([KESTREL, "-q", "-o", "-", "-f", "json", "--fit", fit, "--", designation],
                         capture_output=True, check=True)
    return json.loads(run.stdout)["fit"]


@pytest.mark.parametrize("designation, order", [("2412", 4), ("2412", 8), ("4415", 12),
                                                ("0012", 6), ("23012", 8)])
def test_a_cst_fit_is_the_command_line_s(designation, order):
    fitted = kestrel.section(designation).fit_cst(order)
    cst = fitted.cst
    expected = command_line_fit(designation, f"cst:{order}")["cst"]
    assert cst.order == order and len(cst.upper) == len(cst.lower) == order + 1
    # The JSON file holds them as floats.
    assert np.allclose(cst.upper, expected["upper"], rtol=1e-6, atol=1e-9)
    assert np.allclose(cst.lower, expected["lower"], rtol=1e-6, atol=1e-9)
    assert cst.leading_edge == pytest.approx(expected["leading_edge"], rel=1e-6)
    assert cst.trailing_edge == pytest.approx(tuple(expected["trailing_edge"].values()),
                                              rel=1e-6)
    assert cst.largest_distance == pytest.approx(expected["largest_distance"], rel=1e-5)
    assert kestrel.section(designation).cst is None


def test_a_cst_fit_of_order_8_lies_within_5e_4_chord_of_a_2412():
    section = kestrel.section("2412")
    fitted = section.fit_cst(8)
    assert fitted.cst.largest_distance < 5e-4
    # Its outline is the fitted one, at the section's stations.
    assert len(fitted) == len(section)
    difference = np.abs(fitted.coordinates - section.coordinates)
    assert difference.max() > 0
    # Away from the nose, where the distance to the outline is nearly vertical.
    assert difference[section.coordinates[:, 0] > 0.05].max() < 5e-4


@pytest.mark.parametrize("designation", ["2412", "4412", "0012", "4415", "23012", "23015",
                                         "44012"])
def test_the_nearest_naca_designation_is_found_from_each_kind_of_points(designation, tmp_path):
    section = kestrel.section(designation, points=120)
    path = section.write(tmp_path / "points.dat")
    fits = [kestrel.fit_naca(points) for points in (section, section.coordinates, path)]
    for fit in fits:
        assert fit.designation == designation
        assert fit.designation_distance < 5e-5
        assert fit.section.name == section.name and len(fit.section) == len(section)
    fit = fits[0]
    run = subprocess.run([KESTREL, "-q", "-o", "-", "-f", "json", "-n", "120", "--fit", "naca",
                          "--", designation], capture_output=True, check=True)
    expected = json.loads(run.stdout)["fit"]["naca"]
    assert fit.designation == expected["nearest"]
    for family, got in (("four_digit", fit.four_digit), ("five_digit", fit.five_digit)):
        assert got.designation == expected[family]["designation"]
        assert got.position == pytest.approx(expected[family]["p"], rel=1e-6, abs=1e-9)
        assert got.largest_distance == pytest.approx(expected[family]["largest_distance"],
                                                     rel=1e-6, abs=1e-12)
    assert fit.m == pytest.approx(expected["four_digit"]["m"], rel=1e-6, abs=1e-9)


def test_a_noisy_4412_is_4412_with_its_continuous_parameters():
    points = kestrel.section("4412", points=100).coordinates.copy()
    points[:, 1] += np.random.default_rng(7).normal(0.0, 2e-4, len(points))
    fit = kestrel.fit_naca(points)
    assert fit.designation == "4412"
    assert (fit.m, fit.p, fit.t) == pytest.approx((0.04, 0.4, 0.12), abs=3e-3)
    assert 2e-4 < fit.largest_distance < 2e-3


# Refused values: the method's call and the keyword its message names.
REFUSALS = [
    (lambda s: s.flap(1.5, 0, 10), "flap"),
    (lambda s: s.flap(0.7, "0.5t", 95), "flap"),
    (lambda s: s.flap(0.7, "1.5t", 10), "flap"),
    (lambda s: s.scaled(thickness=-0.1), "thickness"),
    (lambda s: s.scaled(thickness=0.15, thickness_scale=1.1), "thickness"),
    (lambda s: s.scaled(camber_scale=20), "camber_scale"),
    (lambda s: s.te_gap(0.6, 0.5), "te_gap"),
    (lambda s: s.le_radius(0, 0.1), "le_radius"),
    (lambda s: s.blend("0012", 1.5), "blend"),
    (lambda s: s.blend(kestrel.section("0012"), -0.5), "blend"),
    (lambda s: s.blend("24x12", 0.5), "blend"),
    (lambda s: s.blend("missing/other.dat", 0.5), "blend"),
    (lambda s: s.fit_cst(40), "fit"),
    (lambda s: s.fit_cst(0), "fit"),
]


@pytest.mark.parametrize("call, keyword", REFUSALS)
def test_a_refused_value_raises_value_error_with_the_keyword_s_rule(call, keyword):
    with pytest.raises(ValueError, match=rf"(^|: --){keyword.replace('_', '[-_]')}[:=]"):
        call(kestrel.section("2412"))


@pytest.mark.parametrize("call", [
    lambda s: s.flap("0.7", 0, 10),
    lambda s: s.flap(0.7, 0, None),
    lambda s: s.scaled(),
    lambda s: s.scaled(thickness="0.15"),
    lambda s: s.fit_cst(8.0),
    lambda s: s.blend(2412, 0.5),
    lambda s: s.te_gap(True, 0.5),
    lambda: kestrel.fit_naca(12),
])
def test_a_value_of_the_wrong_type_raises_type_error(call):
    with pytest.raises(TypeError):
        call(kestrel.section("2412")) if call.__code__.co_argcount else call()
