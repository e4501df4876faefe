#include "surfaces/spline.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

// Columns of a row of `splineMatrix`.
constexpr std::size_t kSubDiagonal = 1;
constexpr std::size_t kDiagonal = 2;
constexpr std::size_t kSuperDiagonal = 3;

/// Replaces the grid by one with `columns` columns holding the same values.
void widenGrid(Grid& grid, std::size_t columns) {
  if (grid.columns >= columns) return;
  Grid wider(grid.rows, columns);
  for (std::size_t row = 0; row < grid.rows; ++row) {
    std::copy_n(grid.values.begin() + static_cast<std::ptrdiff_t>(row * grid.columns), grid.columns,
                wider.values.begin() + static_cast<std::ptrdiff_t>(row * columns));
  }
  grid = std::move(wider);
}

/// Adds zero rows to the grid until it has `rows` rows.
void lengthenGrid(Grid& grid, std::size_t rows) {
  if (grid.rows >= rows) return;
  grid.rows = rows;
  grid.values.resize(rows * grid.columns, 0.0f);
}

}  // namespace

void ensureSplineCapacity(Workspace& w, std::size_t highestIndex) {
  const std::size_t size = highestIndex + 1;
  // Grids that the first allocation may have left empty get their full shape here.
  if (w.contourPoints.rows < 3) w.contourPoints = Grid(3, 0);
  if (w.splineRhs.rows < 4) w.splineRhs = Grid(4, 0);
  if (w.contourTangents.rows < 4) w.contourTangents = Grid(4, 0);
  if (w.splineMatrix.columns < 5) w.splineMatrix = Grid(0, 5);
  if (w.segmentCoefficients.rows < 5) w.segmentCoefficients = Grid(5, 3);
  if (w.splinePoint.size() < 3) w.splinePoint.assign(3, 0.0f);
  widenGrid(w.contourPoints, size);
  widenGrid(w.splineRhs, size);
  widenGrid(w.contourTangents, size);
  lengthenGrid(w.splineMatrix, size);
  if (w.segmentLengths.size() < size) w.segmentLengths.resize(size, 0.0f);
  ensureDenseCapacity(w, highestIndex);
}

void ensureDenseCapacity(Workspace& w, std::size_t highestIndex) {
  if (w.densePoints.rows < 3) w.densePoints = Grid(3, 0);
  widenGrid(w.densePoints, highestIndex + 1);
}

void fitSpline(Workspace& w) {
  const std::size_t m = toIndex(w.contourCount);
  if (m < 2) return;
  ensureSplineCapacity(w, m);
  Grid& p = w.contourPoints;
  Grid& a = w.splineMatrix;
  Grid& r = w.splineRhs;
  std::vector<float>& h = w.segmentLengths;

  // h_k = sqrt((x_k+1 - x_k)^2 + (y_k+1 - y_k)^2), the chord length of segment k.
  for (std::size_t k = 1; k < m; ++k) {
    const double dx = static_cast<double>(p.at(1, k + 1)) - p.at(1, k);
    const double dy = static_cast<double>(p.at(2, k + 1)) - p.at(2, k);
    h[k] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }

  // First row, zero second derivative at P1: D1 + 0.5 D2 = (3 / (2 h1)) (P2 - P1).
  a.at(1, kSubDiagonal) = 0.0f;
  a.at(1, kDiagonal) = 1.0f;
  a.at(1, kSuperDiagonal) = 0.5f;
  // Last row, zero second derivative at PM: 2 DM-1 + 4 DM = (6 / hM-1) (PM - PM-1).
  a.at(m, kSubDiagonal) = 2.0f;
  a.at(m, kDiagonal) = 4.0f;
  a.at(m, kSuperDiagonal) = 0.0f;
  for (std::size_t c = 1; c <= 2; ++c) {
    const double h1 = h[1], hLast = h[m - 1];
    r.at(c, 1) =
        static_cast<float>(3.0 / (2.0 * h1) * (static_cast<double>(p.at(c, 2)) - p.at(c, 1)));
    r.at(c, m) =
        static_cast<float>(6.0 / hLast * (static_cast<double>(p.at(c, m)) - p.at(c, m - 1)));
  }

  // Interior rows, continuity of the second derivative at Pk:
  //   hk Dk-1 + 2 (hk + hk-1) Dk + hk-1 Dk+1 = 3 (hk-1^2 (Pk+1 - Pk) + hk^2 (Pk - Pk-1)) / (hk
  //   hk-1)
  for (std::size_t k = 2; k < m; ++k) {
    const double hk = h[k], hPrevious = h[k - 1];
    a.at(k, kSubDiagonal) = h[k];
    a.at(k, kDiagonal) = static_cast<float>(2.0 * (hk + hPrevious));
    a.at(k, kSuperDiagonal) = h[k - 1];
    for (std::size_t c = 1; c <= 2; ++c) {
      const double ahead = static_cast<double>(p.at(c, k + 1)) - p.at(c, k);
      const double behind = static_cast<double>(p.at(c, k)) - p.at(c, k - 1);
      r.at(c, k) = static_cast<float>(3.0 * (hPrevious * hPrevious * ahead + hk * hk * behind) /
                                      (hk * hPrevious));
    }
  }

  // Forward elimination: row i is multiplied by f = b_i-1 / a_i, row i-1 subtracted, and the
  // row divided by its new diagonal.
  for (std::size_t i = 2; i <= m; ++i) {
    if (a.at(i, kSubDiagonal) != 0.0f) {
      const float f =
          static_cast<float>(static_cast<double>(a.at(i - 1, kDiagonal)) / a.at(i, kSubDiagonal));
      const double fd = f;
      a.at(i, kSubDiagonal) =
          static_cast<float>(a.at(i, kSubDiagonal) * fd - a.at(i - 1, kDiagonal));
      a.at(i, kDiagonal) =
          static_cast<float>(a.at(i, kDiagonal) * fd - a.at(i - 1, kSuperDiagonal));
      a.at(i, kSuperDiagonal) = static_cast<float>(a.at(i, kSuperDiagonal) * fd);
      for (std::size_t c = 1; c <= 2; ++c) {
        r.at(c, i) = static_cast<float>(r.at(c, i) * fd - r.at(c, i - 1));
      }
    }
    const double diagonal = a.at(i, kDiagonal);
    for (std::size_t column = kSubDiagonal; column <= kSuperDiagonal; ++column) {
      a.at(i, column) = static_cast<float>(a.at(i, column) / diagonal);
    }
    for (std::size_t c = 1; c <= 2; ++c) r.at(c, i) = static_cast<float>(r.at(c, i) / diagonal);
  }

  // Back substitution: DM = rM / bM, then Dk = (rk - ck Dk+1) / bk; x first, then y.
  Grid& d = w.contourTangents;
  for (std::size_t c = 1; c <= 2; ++c) {
    d.at(c, m) = static_cast<float>(static_cast<double>(r.at(c, m)) / a.at(m, kDiagonal));
    for (std::size_t k = m - 1; k >= 1; --k) {
      d.at(c, k) = static_cast<float>(
          (r.at(c, k) - static_cast<double>(a.at(k, kSuperDiagonal)) * d.at(c, k + 1)) /
          a.at(k, kDiagonal));
    }
  }
}

void computeSegmentCoefficients(Workspace& w, std::size_t k) {
  // With h = hk and dP = Pk+1 - Pk:
  //   B1 = Pk, B2 = Dk, B3 = (3 / h^2) dP - (1 / h) (2 Dk + Dk+1),
  //   B4 = (-2 / h^3) dP + (1 / h^2) (Dk+1 + Dk).
  const double h = w.segmentLengths[k];
  const double h2 = std::pow(h, 2.0), h3 = std::pow(h, 3.0);
  for (std::size_t c = 1; c <= 2; ++c) {
    const double pk = w.contourPoints.at(c, k);
    const double dP = w.contourPoints.at(c, k + 1) - pk;
    const double dk = w.contourTangents.at(c, k);
    const double dNext = w.contourTangents.at(c, k + 1);
    w.segmentCoefficients.at(1, c) = static_cast<float>(pk);
    w.segmentCoefficients.at(2, c) = static_cast<float>(dk);
    w.segmentCoefficients.at(3, c) =
        static_cast<float>(3.0 / h2 * dP - 1.0 / h * (2.0 * dk + dNext));
    w.segmentCoefficients.at(4, c) = static_cast<float>(-2.0 / h3 * dP + 1.0 / h2 * (dNext + dk));
  }
}

void evaluateSegment(Workspace& w, float t) {
  // P(t) = B2 t + B1 + B3 t t + t^3 B4, summed in that order.
  const double td = t;
  const double t3 = std::pow(td, 3.0);
  for (std::size_t c = 1; c <= 2; ++c) {
    const double b1 = w.segmentCoefficients.at(1, c), b2 = w.segmentCoefficients.at(2, c);
    const double b3 = w.segmentCoefficients.at(3, c), b4 = w.segmentCoefficients.at(4, c);
    w.splinePoint[c] = static_cast<float>(b2 * td + b1 + b3 * td * td + t3 * b4);
  }
}

float splineSlope(const Workspace& w, std::size_t k) {
  // dy/dx = (dy/dt) / (dx/dt); a vertical tangent gets a finite stand-in with the sign of dy/dt.
  const double dxdt = w.contourTangents.at(1, k);
  const double dydt = w.contourTangents.at(2, k);
  if (dxdt == 0.0) return std::copysign(kVerticalSlope, static_cast<float>(dydt));
  return static_cast<float>(dydt / dxdt);
}

}  // namespace kestrel
