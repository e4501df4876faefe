/*
 * Reduces the matrix to triangular form one reflection at a time, applying each to the right-hand
 * side as well so Q is not formed, then back-substitutes.
 */
#include "operations/least_squares.h"

#include <cmath>

namespace kestrel {

std::optional<std::vector<double>> leastSquares(Matrix a, std::vector<double> b) {
  const std::size_t m = a.rows, n = a.columns;
  if (m < n || b.size() != m) return std::nullopt;
  double largest = 0.0;
  for (double v : a.values) largest = std::max(largest, std::abs(v));
  std::vector<double> diagonal(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    // The reflection H = I - 2 v v^T / v^T v that zeroes column k below the diagonal.
    double norm = 0.0;
    for (std::size_t i = k; i < m; ++i) norm += a(i, k) * a(i, k);
    norm = std::sqrt(norm);
    // The bound scales with the largest entry, so the matrix's units do not matter; the negated
    // test also rejects NaN and an all-zero matrix.
    if (!(norm > 1e-13 * largest * std::sqrt(static_cast<double>(m)))) return std::nullopt;
    // Opposite signs avoid cancellation in the next line: column (3, 4) gives alpha = -5 and v =
    // (8, 4).
    const double alpha = a(k, k) > 0.0 ? -norm : norm;
    a(k, k) -= alpha;  // v = column - alpha e_k, kept in place
    double vv = 0.0;
    for (std::size_t i = k; i < m; ++i) vv += a(i, k) * a(i, k);
    for (std::size_t j = k + 1; j < n; ++j) {
      double dot = 0.0;
      for (std::size_t i = k; i < m; ++i) dot += a(i, k) * a(i, j);
      const double f = 2.0 * dot / vv;
      for (std::size_t i = k; i < m; ++i) a(i, j) -= f * a(i, k);
    }
    double dot = 0.0;
    for (std::size_t i = k; i < m; ++i) dot += a(i, k) * b[i];
    const double f = 2.0 * dot / vv;
    for (std::size_t i = k; i < m; ++i) b[i] -= f * a(i, k);
    // Stored apart because a(k, k) now holds part of v.
    diagonal[k] = alpha;
  }
  std::vector<double> c(n, 0.0);
  for (std::size_t k = n; k-- > 0;) {
    double sum = b[k];
    for (std::size_t j = k + 1; j < n; ++j) sum -= a(k, j) * c[j];
    c[k] = sum / diagonal[k];
  }
  return c;
}

}  // namespace kestrel
