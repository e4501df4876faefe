#pragma once
// Linear least squares by Householder QR, in double: the coefficients that minimise
// |A c - b| for a tall matrix A of full column rank.

#include <cstddef>
#include <optional>
#include <vector>

namespace kestrel {

/// A row-major matrix of `rows` x `columns`.
struct Matrix {
  std::size_t rows = 0, columns = 0;
  std::vector<double> values;
  Matrix(std::size_t r, std::size_t c) : rows(r), columns(c), values(r * c, 0.0) {}
  double& operator()(std::size_t r, std::size_t c) { return values[r * columns + c]; }
  double operator()(std::size_t r, std::size_t c) const { return values[r * columns + c]; }
};

/// The least-squares solution, or nothing when a column is (numerically) dependent on the
/// others or there are fewer rows than columns.
std::optional<std::vector<double>> leastSquares(Matrix a, std::vector<double> b);

}  // namespace kestrel
