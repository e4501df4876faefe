#include "surfaces/spline.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace kestrel {
namespace {

/// h_k = sqrt((x_k+1 - x_k)^2 + (y_k+1 - y_k)^2), the chord length of segment k.
WorkArray segmentLengthsOf(const Outline& p) {
  WorkArray h(p.size() - 1);
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    const double dx = static_cast<double>(p.x[k + 1]) - p.x[k];
    const double dy = static_cast<double>(p.y[k + 1]) - p.y[k];
    h[k] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  return h;
}

/// One row of the tridiagonal system: sub-diagonal, diagonal, super-diagonal.
struct Row {
  float sub, diagonal, super;
};

}  // namespace

TridiagonalSystem assembleTangentSystem(const Outline& p, const WorkArray& h) {
  const std::size_t m = p.size();
  const std::size_t last = m - 1;
  const std::vector<float>* coordinates[2] = {&p.x, &p.y};
  TridiagonalSystem system;
  for (WorkArray* column : {&system.sub, &system.diagonal, &system.super, &system.sides[0],
                            &system.sides[1]}) {
    column->resize(m);
  }
  for (std::size_t i = 0; i < m; ++i) {
    Row row{};
    float rhs[2];
    if (i == 0) {
      // First row, zero second derivative at P1: D1 + 0.5 D2 = (3 / (2 h1)) (P2 - P1).
      row = {0.0f, 1.0f, 0.5f};
      for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float>& q = *coordinates[c];
        rhs[c] = static_cast<float>(3.0 / (2.0 * static_cast<double>(h[0])) *
                                    (static_cast<double>(q[1]) - q[0]));
      }
    } else if (i == last) {
      // Last row, zero second derivative at PM: 2 DM-1 + 4 DM = (6 / hM-1) (PM - PM-1).
      row = {2.0f, 4.0f, 0.0f};
      for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float>& q = *coordinates[c];
        rhs[c] = static_cast<float>(6.0 / static_cast<double>(h[last - 1]) *
                                    (static_cast<double>(q[last]) - q[last - 1]));
      }
    } else {
      // Interior rows, continuity of the second derivative at Pk:
      //   hk Dk-1 + 2 (hk + hk-1) Dk + hk-1 Dk+1 = 3 (hk-1^2 (Pk+1 - Pk) + hk^2 (Pk - Pk-1)) / (hk hk-1)
      // with hk the segment after Pk and hk-1 the one before it.
      const double hk = h[i], hPrevious = h[i - 1];
      row = {h[i], static_cast<float>(2.0 * (hk + hPrevious)), h[i - 1]};
      for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float>& q = *coordinates[c];
        const double ahead = static_cast<double>(q[i + 1]) - q[i];
        const double behind = static_cast<double>(q[i]) - q[i - 1];
        rhs[c] = static_cast<float>(3.0 * (hPrevious * hPrevious * ahead + hk * hk * behind) /
                                    (hk * hPrevious));
      }
    }
    system.sub[i] = row.sub;
    system.diagonal[i] = row.diagonal;
    system.super[i] = row.super;
    for (std::size_t c = 0; c < 2; ++c) system.sides[c][i] = rhs[c];
  }
  return system;
}

void solveTridiagonal(TridiagonalSystem& system) {
  const std::size_t m = system.diagonal.size();
  if (m == 0) return;
  // Forward elimination: row i is multiplied by f = b_i-1 / a_i, row i-1 subtracted, and the
  // row divided by its new diagonal, which leaves each row only its diagonal and
  // super-diagonal. The first row is taken as it stands.
  for (std::size_t i = 1; i < m; ++i) {
    const float aboveDiagonal = system.diagonal[i - 1], aboveSuper = system.super[i - 1];
    Row row{system.sub[i], system.diagonal[i], system.super[i]};
    float rhs[2] = {system.sides[0][i], system.sides[1][i]};
    if (row.sub != 0.0f) {
      const double fd = static_cast<float>(static_cast<double>(aboveDiagonal) / row.sub);
      row.sub = static_cast<float>(row.sub * fd - aboveDiagonal);
      row.diagonal = static_cast<float>(row.diagonal * fd - aboveSuper);
      row.super = static_cast<float>(row.super * fd);
      for (std::size_t c = 0; c < 2; ++c) {
        rhs[c] = static_cast<float>(rhs[c] * fd - system.sides[c][i - 1]);
      }
    }
    const double diagonal = row.diagonal;
    system.sub[i] = static_cast<float>(row.sub / diagonal);
    system.diagonal[i] = static_cast<float>(row.diagonal / diagonal);
    system.super[i] = static_cast<float>(row.super / diagonal);
    for (std::size_t c = 0; c < 2; ++c) system.sides[c][i] = static_cast<float>(rhs[c] / diagonal);
  }

  // Back substitution: DM = rM / bM, then Dk = (rk - ck Dk+1) / bk; x first, then y.
  const std::size_t last = m - 1;
  for (WorkArray& d : system.sides) {
    d[last] = static_cast<float>(static_cast<double>(d[last]) / system.diagonal[last]);
    for (std::size_t k = last; k-- > 0;) {
      d[k] = static_cast<float>((d[k] - static_cast<double>(system.super[k]) * d[k + 1]) /
                                system.diagonal[k]);
    }
  }
}

SplineFit fitSpline(const Outline& p) {
  assert(p.size() >= 2);
  SplineFit fit;
  fit.segmentLengths = segmentLengthsOf(p);
  TridiagonalSystem system = assembleTangentSystem(p, fit.segmentLengths);
  solveTridiagonal(system);
  fit.tangentX = std::move(system.sides[0]);
  fit.tangentY = std::move(system.sides[1]);
  return fit;
}

SegmentCubic segmentCoefficients(const Outline& outline, const SplineFit& fit, std::size_t k) {
  // With h = hk and dP = Pk+1 - Pk:
  //   B1 = Pk, B2 = Dk, B3 = (3 / h^2) dP - (1 / h) (2 Dk + Dk+1),
  //   B4 = (-2 / h^3) dP + (1 / h^2) (Dk+1 + Dk).
  const double h = fit.segmentLengths[k];
  // h^2 of a float is exact in a double, so h^2 h is the correctly rounded cube.
  const double h2 = h * h, h3 = h2 * h;
  const std::vector<float>* coordinates[2] = {&outline.x, &outline.y};
  const WorkArray* tangents[2] = {&fit.tangentX, &fit.tangentY};
  SegmentCubic cubic{};
  for (std::size_t c = 0; c < 2; ++c) {
    const double pk = (*coordinates[c])[k];
    const double dP = (*coordinates[c])[k + 1] - pk;
    const double dk = (*tangents[c])[k];
    const double dNext = (*tangents[c])[k + 1];
    cubic.b1[c] = static_cast<float>(pk);
    cubic.b2[c] = static_cast<float>(dk);
    cubic.b3[c] = static_cast<float>(3.0 / h2 * dP - 1.0 / h * (2.0 * dk + dNext));
    cubic.b4[c] = static_cast<float>(-2.0 / h3 * dP + 1.0 / h2 * (dNext + dk));
  }
  return cubic;
}

OutlinePoint evaluateSegment(const SegmentCubic& cubic, float t) {
  // P(t) = B2 t + B1 + B3 t t + t^3 B4, summed in that order.
  const double td = t;
  const double t3 = td * td * td;
  float point[2];
  for (std::size_t c = 0; c < 2; ++c) {
    const double b1 = cubic.b1[c], b2 = cubic.b2[c], b3 = cubic.b3[c], b4 = cubic.b4[c];
    point[c] = static_cast<float>(b2 * td + b1 + b3 * td * td + t3 * b4);
  }
  return {point[0], point[1]};
}

float splineSlope(const SplineFit& fit, std::size_t k) {
  // dy/dx = (dy/dt) / (dx/dt); a vertical tangent gets a finite stand-in with the sign of dy/dt.
  const double dxdt = fit.tangentX[k];
  const double dydt = fit.tangentY[k];
  if (dxdt == 0.0) return std::copysign(kVerticalSlope, static_cast<float>(dydt));
  return static_cast<float>(dydt / dxdt);
}

}  // namespace kestrel
