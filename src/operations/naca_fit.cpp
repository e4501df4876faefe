/*
 * Fits NACA 4-digit and 5-digit sections to a section's points by least squares on the offset from
 * each point to the nearest point of the model. fitNaca brings the points into their chord frame,
 * derives starting values from the measured thickness and camber, and runs fitFamily once per
 * family. There each construction variant is fitted twice: first with shape and placement free,
 * then with the shape rounded to a designation and the placement alone free. Both fits go through
 * residuals, which finds the nearest points afresh for every set of parameters. The variant whose
 * designation lies closest is reported.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "operations/outline_curve.h"
#include "operations/section_fits.h"
#include "operations/section_operations.h"

namespace kestrel {
namespace {

/// The fit looks at no more points than this per surface (evenly chosen), then measures the
/// distance at every point.
constexpr std::size_t kFitPointsPerSurface = 400;

// Decides the mean line, the bounds and the meaning of parameter 0: the largest camber for four
// digits, the design lift for five.
enum class Family { FourDigit, FiveDigit };

/// The shape (camber or lift, position, thickness) and a similarity (angle, scale, shift)
/// that puts the textbook construction onto the points.
using Parameters = std::array<double, 7>;

/// The 5-digit mean line's break point r for the position p = r (1 - sqrt(r / 3)) of its
/// largest camber, and k1 for the design lift: cl = k1 Q(r) / 6.
struct FiveDigitLine {
  double r = 0.0, k1 = 0.0;
};

// Inverts p = r (1 - sqrt(r / 3)) by Newton's method; p = 0.15 gives r of about 0.2027. The
// derivative is still about 0.13 at r = 1, so the division holds over the whole range. k1 is
// proportional to cl, which fitNaca relies on to scale a unit line.
FiveDigitLine fiveDigitLine(double cl, double p) {
  double r = p;
  for (int pass = 0; pass < 60; ++pass) {
    const double f = r * (1.0 - std::sqrt(r / 3.0)) - p;
    const double d = 1.0 - 1.5 * std::sqrt(r / 3.0);
    // The clamp keeps r inside (0, 1), where the square roots here and the division by sqrt((1 -
    // r) r) below are defined.
    r = std::clamp(r - f / d, 1e-6, 0.999999);
  }
  const double q = ((3.0 * r - 7.0 * r * r) + (8.0 * r * r * r - 4.0 * r * r * r * r)) /
                       std::sqrt((1.0 - r) * r) -
                   (1.0 - 2.0 * r) * 1.5 * (std::numbers::pi / 2.0 - std::asin(1.0 - 2.0 * r));
  return {r, 6.0 * cl / q};
}

/// How the construction lays the thickness off: normal to the mean line (the NACA reports'),
/// or straight up and down from it (as some programs, XFOIL among them, write the sections).
struct Variant {
  bool closed = false;
  bool vertical = false;
};

// A section on the unit chord, its shape fixed at construction. The five-digit break point is
// solved once there, because the camber is then read at many stations.
struct Model {
  Family family;
  bool closed, vertical;
  double a, p, t;
  FiveDigitLine line;

  Model(Family f, Variant v, const Parameters& q)
      : family(f), closed(v.closed), vertical(v.vertical), a(q[0]), p(q[1]), t(q[2]) {
    if (family == Family::FiveDigit) line = fiveDigitLine(a, p);
  }

  /// The mean line's height and slope at x.
  std::pair<double, double> camber(double x) const {
    if (family == Family::FourDigit) {
      // No camber, or a position outside (0, 1), gives a flat line instead of a division by zero.
      if (a == 0.0 || !(p > 0.0 && p < 1.0)) return {0.0, 0.0};
      if (x < p) return {a / (p * p) * (2.0 * p * x - x * x), 2.0 * a / (p * p) * (p - x)};
      // Behind p a second parabola takes over at height a with zero slope and comes down to zero
      // at x = 1.
      const double w = (1.0 - p) * (1.0 - p);
      return {a / w * ((1.0 - 2.0 * p) + 2.0 * p * x - x * x), 2.0 * a / w * (p - x)};
    }
    const double r = line.r, k = line.k1;
    if (x < r) {
      return {k / 6.0 * (x * x * x - 3.0 * r * x * x + r * r * (3.0 - r) * x),
              k / 6.0 * (3.0 * x * x - 6.0 * r * x + r * r * (3.0 - r))};
    }
    // Straight behind the break. At x = r both branches give the height k r^3 (1 - r) / 6 and the
    // slope -k r^3 / 6, so they join smoothly.
    return {k * r * r * r / 6.0 * (1.0 - x), -k * r * r * r / 6.0};
  }

  /// The surface point at station x = phi^2 (phi keeps the nose smooth).
  Point2 at(double phi, bool upper) const {
    const double x = phi * phi;
    // With 0.1036 the five coefficients sum to zero at x = 1 and the trailing edge closes. With
    // 0.1015 they sum to 0.0021, so at t = 0.12 each side ends 5 * 0.12 * 0.0021 = 0.00126 from
    // the mean line.
    const double last = closed ? 0.1036 : 0.1015;
    const double yt = 5.0 * t * (0.2969 * phi - 0.1260 * x - 0.3516 * x * x +
                                 0.2843 * x * x * x - last * x * x * x * x);
    const auto [yc, slope] = camber(x);
    const double side = upper ? 1.0 : -1.0;
    if (vertical) return {x, yc + side * yt};
    // Laid off along the normal, a point's own x differs from its station wherever the mean line
    // slopes.
    const double theta = std::atan(slope);
    return {x - side * yt * std::sin(theta), yc + side * yt * std::cos(theta)};
  }
};

// Rotates, then scales, then shifts the model's points. The model is held by reference and must
// outlive this object.
struct Placed {
  const Model& model;
  double cosine, sine, scale, dx, dy;
  Placed(const Model& m, const Parameters& q)
      : model(m), cosine(std::cos(q[3])), sine(std::sin(q[3])), scale(q[4]), dx(q[5]), dy(q[6]) {}
  Point2 at(double phi, bool upper) const {
    const Point2 p = model.at(phi, upper);
    return {dx + scale * (p.x * cosine - p.y * sine), dy + scale * (p.x * sine + p.y * cosine)};
  }
};

/// The point of the placed model's surface nearest d, by Gauss-Newton steps in phi.
Point2 footOn(const Placed& placed, bool upper, Point2 d) {
  // Starting from the point's own x presumes a placement close to the identity, which is where
  // fitNaca starts the fits.
  double phi = std::sqrt(std::clamp(d.x, 0.0, 1.0));
  constexpr double h = 1e-7;
  for (int pass = 0; pass < 12; ++pass) {
    const Point2 c = placed.at(phi, upper);
    // A central difference that becomes one-sided at the ends, where phi may not leave [0, 1];
    // dividing by hi - lo suits both cases.
    const double lo = std::max(0.0, phi - h), hi = std::min(1.0, phi + h);
    const Point2 a = placed.at(lo, upper), b = placed.at(hi, upper);
    const double tx = (b.x - a.x) / (hi - lo), ty = (b.y - a.y) / (hi - lo);
    // The offset from d projected on the tangent. The tangent does not vanish at phi = 0: x has no
    // slope in phi there, but the square-root term gives y one of 1.4845 t, and bound keeps t
    // positive in the trials.
    const double step = ((c.x - d.x) * tx + (c.y - d.y) * ty) / (tx * tx + ty * ty);
    // A point lying beyond an end of the surface gets that end as its foot.
    const double next = std::clamp(phi - step, 0.0, 1.0);
    if (std::abs(next - phi) < 1e-14) break;
    phi = next;
  }
  return placed.at(phi, upper);
}

/// The nearest point of the model to a point of one of the surfaces. Near the nose the
/// points' own split between the surfaces (at their shared first point) need not be the
/// construction's (at its station 0), so there the other surface is tried too.
Point2 foot(const Placed& placed, bool upper, Point2 d) {
  const Point2 same = footOn(placed, upper, d);
  if (d.x > 0.05) return same;
  const Point2 other = footOn(placed, !upper, d);
  const auto far = [&](Point2 p) { return std::hypot(p.x - d.x, p.y - d.y); };
  return far(other) < far(same) ? other : same;
}

struct Data {
  SurfacePoints upper, lower;
};

// Chooses by index and keeps both end points: 1000 points cut to 400 take indices 0, 2, 5 and so
// on up to 999. The limit must be above 1, or the division fails.
SurfacePoints thinned(const SurfacePoints& s, std::size_t most) {
  if (s.size() <= most) return s;
  SurfacePoints t;
  for (std::size_t k = 0; k < most; ++k) {
    const std::size_t i = k * (s.size() - 1) / (most - 1);
    t.x.push_back(s.x[i]);
    t.y.push_back(s.y[i]);
  }
  return t;
}

// Gives two entries per point, x then y, the upper surface first. largestOf reads them as pairs
// and the Jacobian subtracts two such vectors entry by entry, so length and order must not depend
// on the parameters.
std::vector<double> residuals(const Data& data, const Model& model, const Parameters& q) {
  const Placed placed(model, q);
  std::vector<double> r;
  r.reserve(2 * (data.upper.size() + data.lower.size()));
  for (const bool upper : {true, false}) {
    const SurfacePoints& s = upper ? data.upper : data.lower;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const Point2 f = foot(placed, upper, {s.x[i], s.y[i]});
      r.push_back(s.x[i] - f.x);
      r.push_back(s.y[i] - f.y);
    }
  }
  return r;
}

double largestOf(const std::vector<double>& r) {
  double largest = 0.0;
  for (std::size_t i = 0; i + 1 < r.size(); i += 2) largest = std::max(largest, std::hypot(r[i], r[i + 1]));
  return largest;
}

double sumOfSquares(const std::vector<double>& r) {
  double sum = 0.0;
  for (double v : r) sum += v * v;
  return sum;
}

/// Solves the small symmetric system in place by Gaussian elimination with partial pivoting.
bool solve(std::vector<std::vector<double>> a, std::vector<double>& b) {
  // The matrix is a working copy, while b becomes the solution. After a failure b is partly
  // eliminated, so a retry needs a fresh one.
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[pivot][k])) pivot = i;
    }
    // Also catches a NaN pivot. The caller answers a failure with more damping.
    if (!(std::abs(a[pivot][k]) > 0.0)) return false;
    std::swap(a[k], a[pivot]);
    std::swap(b[k], b[pivot]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const double f = a[i][k] / a[k][k];
      for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
      b[i] -= f * b[k];
    }
  }
  for (std::size_t k = n; k-- > 0;) {
    for (std::size_t j = k + 1; j < n; ++j) b[k] -= a[k][j] * b[j];
    b[k] /= a[k][k];
  }
  return true;
}

/// Keeps the shape inside the family's law: a positive thickness, a position inside the chord.
void bound(Family family, Parameters& q) {
  // The limits keep the constructions defined. The four-digit line divides by p^2 and (1 - p)^2,
  // and r (1 - sqrt(r / 3)) reaches no more than about 0.4226 at r = 1, so five-digit positions
  // stop at 0.42.
  q[2] = std::clamp(q[2], 1e-4, 0.6);
  q[1] = family == Family::FourDigit ? std::clamp(q[1], 0.02, 0.98) : std::clamp(q[1], 0.005, 0.42);
}

/// Levenberg-Marquardt on the parameters marked free, from q.
Parameters levenbergMarquardt(const Data& data, Family family, Variant variant, Parameters q,
                              const std::array<bool, 7>& free) {
  // The shape is read from the model and the placement from q, so both arguments must come from
  // the same parameters.
  std::vector<double> r = residuals(data, Model(family, variant, q), q);
  double cost = sumOfSquares(r);
  double lambda = 1e-3;
  for (int pass = 0; pass < 100 && cost > 0.0; ++pass) {
    std::vector<std::size_t> index;
    for (std::size_t k = 0; k < q.size(); ++k) {
      if (free[k]) index.push_back(k);
    }
    std::vector<std::vector<double>> jacobian;
    for (std::size_t k : index) {
      Parameters moved = q;
      // A forward difference whose step grows with the parameter but is at least 1e-7, so that one
      // at zero, such as the starting angle, still moves.
      const double h = 1e-7 * std::max(1.0, std::abs(q[k]));
      moved[k] += h;
      const std::vector<double> rk = residuals(data, Model(family, variant, moved), moved);
      std::vector<double> column(r.size());
      for (std::size_t i = 0; i < r.size(); ++i) column[i] = (rk[i] - r[i]) / h;
      jacobian.push_back(std::move(column));
    }
    const std::size_t n = index.size();
    std::vector<std::vector<double>> normal(n, std::vector<double>(n, 0.0));
    std::vector<double> gradient(n, 0.0);
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = 0; b < n; ++b) {
        for (std::size_t i = 0; i < r.size(); ++i) normal[a][b] += jacobian[a][i] * jacobian[b][i];
      }
      // Accumulates minus J^T r, which is why the solved step is added to the parameters.
      for (std::size_t i = 0; i < r.size(); ++i) gradient[a] -= jacobian[a][i] * r[i];
    }
    bool improved = false;
    for (int tries = 0; tries < 12 && !improved; ++tries) {
      std::vector<std::vector<double>> damped = normal;
      // Damping in proportion to the diagonal suits parameters of different sensitivity. The 1e-12
      // keeps the system solvable when a column is zero, as the position's is for a model without
      // camber.
      for (std::size_t a = 0; a < n; ++a) damped[a][a] += lambda * (normal[a][a] + 1e-12);
      std::vector<double> step = gradient;
      if (!solve(damped, step)) {
        lambda *= 10.0;
        continue;
      }
      Parameters trial = q;
      for (std::size_t a = 0; a < n; ++a) trial[index[a]] += step[a];
      // Bounded before the residuals are taken, so the cost compared below belongs to the
      // parameters that would be kept.
      bound(family, trial);
      std::vector<double> rt = residuals(data, Model(family, variant, trial), trial);
      const double trialCost = sumOfSquares(rt);
      // A gain lowers the damping towards a Gauss-Newton step and reuses the trial's residuals as
      // the next base; a failure raises it towards a short downhill step. A relative gain below
      // 1e-14 ends the fit.
      if (trialCost < cost) {
        const bool settled = cost - trialCost < 1e-14 * cost;
        q = trial;
        r = std::move(rt);
        cost = trialCost;
        lambda = std::max(lambda / 10.0, 1e-12);
        improved = true;
        if (settled) return q;
      } else {
        lambda *= 10.0;
      }
    }
    if (!improved) break;
  }
  return q;
}

// Turns 0.021, 0.39 and 0.118 into 2412, with the rounded shape 0.02, 0.4 and 0.12. The fitted
// placement is carried over as the start of the second fit.
std::string fourDigitName(const Parameters& q, Parameters& rounded) {
  int m = static_cast<int>(std::lround(100.0 * q[0]));
  int p = static_cast<int>(std::lround(10.0 * q[1]));
  const int t = static_cast<int>(std::lround(100.0 * q[2]));
  m = std::clamp(m, 0, 9);
  p = m == 0 ? 0 : std::clamp(p, 1, 9);
  rounded = q;
  rounded[0] = m / 100.0;
  // Without camber the digit is 0, yet the parameter needs a value inside the bounds; on a flat
  // line it has no effect.
  rounded[1] = m == 0 ? 0.4 : p / 10.0;
  rounded[2] = t / 100.0;
  char text[16];
  std::snprintf(text, sizeof text, "%d%d%02d", m, p, std::clamp(t, 0, 99));
  return text;
}

// The first digit counts steps of 0.15 in design lift and the second steps of 0.05 in position;
// the third is fixed at 0. Thus 0.3, 0.15 and 0.12 give 23012.
std::string fiveDigitName(const Parameters& q, Parameters& rounded) {
  const int l = std::clamp(static_cast<int>(std::lround(q[0] / 0.15)), 0, 9);
  const int p = std::clamp(static_cast<int>(std::lround(q[1] / 0.05)), 1, 8);
  const int t = std::clamp(static_cast<int>(std::lround(100.0 * q[2])), 0, 99);
  rounded = q;
  rounded[0] = 0.15 * l;
  rounded[1] = 0.05 * p;
  rounded[2] = t / 100.0;
  char text[16];
  std::snprintf(text, sizeof text, "%d%d0%02d", l, p, t);
  return text;
}

NacaFit fitFamily(const Data& data, const Data& all, Family family, const Parameters& start) {
  const std::array<bool, 7> everything{true, true, true, true, true, true, true};
  const std::array<bool, 7> placement{false, false, false, true, true, true, true};
  // Each variant is fitted on the points the fit looks at; the nearest designation's variant
  // is then measured at every point.
  struct Trial {
    Variant variant;
    Parameters continuous, rounded;
    std::string name;
    double designationDistance, distance;
  };
  std::optional<Trial> best;
  for (const Variant variant : {Variant{false, false}, Variant{true, false}, Variant{false, true},
                                Variant{true, true}}) {
    Trial trial{variant, levenbergMarquardt(data, family, variant, start, everything), {}, "",
                0.0, 0.0};
    Parameters rounded;
    trial.name = family == Family::FourDigit ? fourDigitName(trial.continuous, rounded)
                                             : fiveDigitName(trial.continuous, rounded);
    trial.rounded = levenbergMarquardt(data, family, variant, rounded, placement);
    trial.designationDistance =
        largestOf(residuals(data, Model(family, variant, trial.rounded), trial.rounded));
    trial.distance =
        largestOf(residuals(data, Model(family, variant, trial.continuous), trial.continuous));
    // With a rounded camber of zero, the normal and vertical constructions draw the same surface,
    // so designations can tie. The free fit's distance then decides, and after that the order of
    // the list.
    if (!best || trial.designationDistance < best->designationDistance ||
        (trial.designationDistance == best->designationDistance && trial.distance < best->distance)) {
      best = trial;
    }
  }
  NacaFit fit;
  fit.camber = best->continuous[0];
  fit.position = best->continuous[1];
  fit.thickness = best->continuous[2];
  fit.closedTrailingEdge = best->variant.closed;
  fit.thicknessVertical = best->variant.vertical;
  fit.designation = best->name;
  // If no point was left out, the distances found during the fit already cover everything and are
  // reused.
  const bool thinned = all.upper.size() != data.upper.size() || all.lower.size() != data.lower.size();
  fit.largestDistance = thinned ? largestOf(residuals(all, Model(family, best->variant, best->continuous),
                                                      best->continuous))
                                : best->distance;
  fit.designationDistance =
      thinned ? largestOf(residuals(all, Model(family, best->variant, best->rounded), best->rounded))
              : best->designationDistance;
  return fit;
}

}  // namespace

template <typename Real>
NacaFits fitNaca(const BasicSurfaces<Real>& surfaces) {
  NacaFits fits;
  if (surfaces.upperX.size() < 3 || surfaces.lowerX.size() < 3) return fits;
  const SectionPoints points = toChordPoints(surfaces, pointFrameOf(surfaces));
  const Data all{points.upper, points.lower};
  const Data data{thinned(points.upper, kFitPointsPerSurface),
                  thinned(points.lower, kFitPointsPerSurface)};
  const ThicknessCamber measured = measureThicknessCamber(surfaces);
  // Clamped here because bound is applied to the trials, not to the starting values.
  const double m = measured.camber, p = std::clamp(measured.camberAt, 0.05, 0.9);
  const double t = std::max(measured.thickness, 0.01);
  fits.fourDigit = fitFamily(data, all, Family::FourDigit, {m, p, t, 0.0, 1.0, 0.0, 0.0});
  // The design lift whose mean line has the measured camber at the measured position.
  const double p5 = std::clamp(measured.camberAt, 0.05, 0.4);
  const FiveDigitLine unit = fiveDigitLine(1.0, p5);
  const double r = unit.r;
  // The camber at p5 for a design lift of 1. As camber is proportional to lift, one division gives
  // the start: at p5 = 0.15 the peak is about 0.061, so a measured camber of 0.0184 starts at cl
  // of about 0.3.
  const double peak = unit.k1 / 6.0 * (p5 * p5 * p5 - 3.0 * r * p5 * p5 + r * r * (3.0 - r) * p5);
  const double cl = peak != 0.0 ? m / peak : 0.3;
  fits.fiveDigit = fitFamily(data, all, Family::FiveDigit, {cl, p5, t, 0.0, 1.0, 0.0, 0.0});
  return fits;
}

template NacaFits fitNaca(const Surfaces&);
template NacaFits fitNaca(const PreciseSurfaces&);

}  // namespace kestrel
