/*
 * Gets the output stations in one of three ways: a distribution of a chosen number of points, a
 * file of values, or values typed one at a time. The three functions share one signature so that
 * the spacing table can hold them as pointers, and they return only once their input is accepted.
 * pointLimit bounds the count in all three.
 */
#include "dialogue/station_questions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "console/console.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "dialogue/questions.h"
#include "files/output_file.h"
#include "files/text_file.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

/// Point i of the typed stations, asked again while it breaks the order of the stations.
float askTypedPoint(Console& console, std::size_t i, const std::vector<float>& previous) {
  for (;;) {
    console.writeLine(formatPattern(" Point Number ### = ", {static_cast<float>(i)}));
    const float value = askNumber(console, "");
    // `previous` holds only accepted points, so a refused value is asked again without disturbing
    // them.
    const std::string problem = checkNextStation(value, previous);
    if (problem.empty()) return value;
    reportRefusal(console, " *** " + upperCase(problem) + ", TRY AGAIN ***");
  }
}

}  // namespace

std::vector<float> askGeneratedStations(Console& console, const SpacingRow& row, float pointLimit) {
  console.clearWindow();
  console.newLine();
  const std::size_t count =
      askPointCount(console, " How Many Points Do You Want Generated", pointLimit);
  return row.distribution(count);
}

std::vector<float> askStationFile(Console& console, const SpacingRow&, float pointLimit) {
  for (;;) {
    console.newLine();
    const std::string name = askText(console, " Enter Name Of File Containing Values");
    std::vector<float> stations;
    // A problem text leads back to the name question, and the next file starts with a fresh
    // vector.
    const std::string problem = readStationFile(name, toIndex(pointLimit), stations);
    if (problem.empty()) return stations;
    reportRefusal(console,
                  " *** CANNOT USE FILE " + visibleName(name) + ": " + problem + " ***");
  }
}

std::vector<float> askTypedStations(Console& console, const SpacingRow&, float pointLimit) {
  console.writeLine(" You Have Chosen Manual Entry");
  const std::size_t n = askPointCount(console, " How Many Points Are You Going To Enter", pointLimit);
  console.writeLine(" Ok, Now Enter The Points, The First Being 0 And The Last Being 1");
  std::vector<float> stations;
  stations.reserve(n);
  for (;;) {
    console.newLine();
    stations.clear();
    for (std::size_t i = 1; i <= n; ++i) stations.push_back(askTypedPoint(console, i, stations));
    // The ends are checked once all n points are in, and a wrong one discards the whole list but
    // not the count: after 0, 0.5, 0.9 the three points are asked again from number 1. front() and
    // back() need a non-empty list, which the minimum of 2 in askPointCount gives.
    if (stations.front() != 0.0f) {
      console.writeLine(" *** THE FIRST POINT IS NOT 0, TRY AGAIN ***");
    } else if (stations.back() != 1.0f) {
      console.writeLine(" *** THE LAST POINT IS NOT 1, TRY AGAIN ***");
    } else {
      return stations;
    }
  }
}

}  // namespace kestrel
