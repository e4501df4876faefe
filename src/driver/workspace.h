#pragma once
// The shared working data of one pass of the dialogue: program limits, arrays and scalars.

#include <cstddef>
#include <string>
#include <vector>

#include "core/limits.h"

namespace kestrel {

/// A zero-filled two-dimensional float array, row-major, indices 0..rows-1 by 0..columns-1.
struct Grid {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::vector<float> values;

  Grid() = default;
  Grid(std::size_t rowCount, std::size_t columnCount)
      : rows(rowCount), columns(columnCount), values(rowCount * columnCount, 0.0f) {}
  float& at(std::size_t row, std::size_t column) { return values[row * columns + column]; }
  float at(std::size_t row, std::size_t column) const { return values[row * columns + column]; }
};

/// Constants set at start-up; the first two can be changed in the limits dialogue.
struct ProgramLimits {
  float computationalPoints = kDefaultComputationalPoints;
  float airfoilPointLimit = kDefaultAirfoilPointLimit;
  float graphicsMode = kGraphicsMode;
  float screenWidth = kScreenWidth;
  float screenHeight = kScreenHeight;
  float formCount6 = kFormCount6;
  float ratioCount6 = kRatioCount6;
  float formCount6A = kFormCount6A;
  float ratioCount6A = kRatioCount6A;
  float meanLineCount6 = kMeanLineCount6;
  float meanLineCount6A = kMeanLineCount6A;
  float databaseColumns = kDatabaseColumns;
};

/// Numbered menu choices, stored as the float the user typed.
enum class SectionFamily { FourDigit = 1, FiveDigit, ModifiedFourDigit, ModifiedFiveDigit,
                           Series16, Series6, Series6A, Biconvex };
enum class StationSpacing { Equal = 1, HalfCosineNear0, HalfCosineNear1, FullCosine, FromFile,
                            Manual };
enum class OutputFormat { Led = 1, Ises, EpplerFormat, Wibco, LoftsmanSd, Vsaero, AutocadScript };

/// Everything the stages share. Arrays start zero-filled; stages use indices from 1.
struct Workspace {
  ProgramLimits limits;
  /// PI as the program uses it: 4 * atan(1) rounded to float.
  float pi = 0.0f;

  // Menu choices as typed (after defaults).
  float sectionFamily = 1.0f;
  float stationSpacing = 4.0f;
  float outputFormat = 1.0f;

  // Counts.
  float pointCount = 0.0f;
  /// The limit in force, overwritten by each generator with the stations it used.
  float computationalPoints = kDefaultComputationalPoints;

  // Station and surface arrays, indices 0..airfoilPointLimit.
  std::vector<float> stations, thickness, camber, camberSlope, inputStations;
  std::vector<float> upperX, upperY, lowerX, lowerY;
  std::vector<float> surfaceX, surfaceY, surfaceSlope;

  // Spline and redistribution work arrays, sized from 4 * computationalPoints at allocation.
  Grid contourPoints;        // 0..2 by 0..4C: row 1 x, row 2 y
  Grid splineMatrix;         // 0..4C by 0..4
  Grid splineRhs;            // 0..3 by 0..4C
  std::vector<float> segmentLengths;  // 0..4C
  Grid contourTangents;      // 0..3 by 0..4C
  Grid densePoints;          // 0..2 by 0..4C
  std::vector<float> splinePoint;     // 0..2
  Grid segmentCoefficients;  // 0..4 by 0..2
  std::vector<float> tangentOffsets;  // 0..2
  float contourCount = 0.0f;
  float subdivisions = 0.0f;
  float denseCount = 0.0f;
  float leadingEdgeIndex = 0.0f;
  float upperCount = 0.0f;
  float lowerCount = 0.0f;
  float chordAngle = 0.0f;

  // Preview pixel positions: element 1 the current point, element 2 the previous one.
  std::vector<float> pixelX, pixelY;

  // Eppler analysis cases.
  std::vector<float> anglesOfAttack;  // 0..14
  std::vector<float> fixedTransitionUpper, fixedTransitionLower;  // 0..10, whole run

  // 6- and 6A-series data; the database is loaded only when such a section is asked for.
  std::vector<float> familyThickness;  // 0..formCount6
  Grid sectionDatabase;                // 0..R by 0..databaseColumns, empty until loaded

  // Designation parameters, exactly as typed.
  float digitM = 0.0f, digitP = 0.0f, digitsTC = 0.0f, digitL = 0.0f, digitQ = 0.0f;
  float digitIP = 0.0f, digitT = 0.0f;
  float thicknessRatio = 0.0f;
  std::string designation;
  std::string sectionTitle;

  /// "Y" or "N": whether the preview joins the points with lines.
  std::string connectPoints = "N";
};

/// Highest row index of the section database for the given limits (86 at the start values).
std::size_t databaseRowCount(const ProgramLimits& limits);

/// Replaces every array by a zero-filled one sized from the limits now in force.
void allocateWorkspace(Workspace& workspace);

/// Converts a float index or count to the nearest whole number, halves to even.
std::size_t toIndex(float value);

}  // namespace kestrel
