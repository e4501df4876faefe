#include "series6/series6.h"

#include <cmath>

#include "driver/questions.h"
#include "series6/section_database.h"
#include "series6/tabulated_section.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

/// Family digits with tabulated forms: 3 to 7 for the 6-series, 3 to 5 for the 6A-series.
constexpr float kFirstFamilyDigit = 3.0f;
constexpr float kLastFamilyDigit6 = 7.0f;
constexpr float kLastFamilyDigit6A = 5.0f;

float toFloat(double value) { return static_cast<float>(value); }

/// Asks the four designation numbers of a series ("6" or "6A") into the workspace.
void askDesignationDigits(Workspace& w, Console& console, const std::string& series) {
  const std::string tail = " Digit Of The " + series + " Series Designation";
  w.digitL = askNumber(console, " Enter The First" + tail);
  w.digitP = askNumber(console, " Enter The Second" + tail);
  w.digitM = askNumber(console, " Enter The Third" + tail);
  w.digitsTC = askNumber(console, " Enter The Last Two Digits Of The " + series +
                                      " Series Designation");
}

/// Asks the mean-line parameter until the answer is usable.
float askMeanLineParameter(Console& console) {
  for (;;) {
    const std::string answer = askText(console, " Enter Value Of a For Camberline (0-1)[1]");
    if (const std::optional<float> a = meanLineParameter(answer)) return *a;
    reportRefusal(console, "Redo from start");
  }
}

/// The warning for a family digit without tabulated forms; the computation goes on regardless.
void warnOutsideFamilies(const Workspace& w, Console& console, float lastFamilyDigit) {
  if (w.digitP >= kFirstFamilyDigit && w.digitP <= lastFamilyDigit) return;
  console.writeLine("  YOU HAVE ASKED FOR A 6 SERIES AIRFOIL OUTSIDE THE THICKNESS");
  console.writeLine("   FORM DATABASE.  RESULTS WILL NOT NECESSARILY BE VALID");
  console.newLine();
}

/// The two values every tabulated section derives from its digits.
struct DesignValues {
  float cl;  ///< design lift coefficient, the third digit in tenths
  float t;   ///< thickness ratio, the last two digits in percent
};

/// Loads the table (once per allocation), makes room for its stations and sets the thickness
/// ratio.
DesignValues prepareTabulatedSection(Workspace& w) {
  if (w.sectionDatabase.values.empty()) loadSectionDatabase(w);
  reserveDatabaseStations(w);
  w.thicknessRatio = toFloat(double(w.digitsTC) / 100.0);
  return {toFloat(double(w.digitM) / 10.0), w.thicknessRatio};
}

}  // namespace

std::optional<float> meanLineParameter(std::string_view answer) {
  if (answer.empty()) return 1.0f;
  return leadingNumber(answer);
}

std::string tabulatedDesignation(float digitL, float digitP, float digitM, float digitsTC,
                                 std::string_view separator) {
  const float first = toFloat(10.0 * digitL + digitP);
  const float second = toFloat(100.0 * digitM + digitsTC);
  return plainNumber(first) + std::string(separator) + plainNumber(second);
}

void computeSeries6(Workspace& w, float a) {
  const DesignValues design = prepareTabulatedSection(w);
  const DatabaseRows rows = databaseRows(w.limits);
  const ThicknessForms forms{toIndex(w.limits.formCount6), toIndex(w.limits.ratioCount6),
                             rows.series6Base, kSeries6Ratios};
  tabulateThickness(w, forms, design.t, w.digitP);
  if (design.cl == 0.0f) {
    const std::size_t n = toIndex(w.computationalPoints);
    for (std::size_t i = 1; i <= n; ++i) w.camber[i] = w.camberSlope[i] = 0.0f;
  } else {
    interpolateMeanLine(w, rows.meanLine6Base, toIndex(w.limits.meanLineCount6), a, design.cl);
  }
  w.designation = tabulatedDesignation(w.digitL, w.digitP, w.digitM, w.digitsTC, "-");
}

void computeSeries6A(Workspace& w) {
  const DesignValues design = prepareTabulatedSection(w);
  const DatabaseRows rows = databaseRows(w.limits);
  const ThicknessForms forms{toIndex(w.limits.formCount6A), toIndex(w.limits.ratioCount6A),
                             rows.series6ABase, kSeries6ARatios};
  tabulateThickness(w, forms, design.t, w.digitP);
  // One fixed mean line; a third digit of 0 gives zero camber through the same formulas.
  scaleFixedMeanLine(w, rows.meanLine6ABase, design.cl);
  w.designation = tabulatedDesignation(w.digitL, w.digitP, w.digitM, w.digitsTC, "A");
}

void generateSeries6(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A NACA 6 Series Airfoil");
  console.newLine();
  askDesignationDigits(w, console, "6");
  const float a = w.digitM != 0.0f ? askMeanLineParameter(console) : 1.0f;
  warnOutsideFamilies(w, console, kLastFamilyDigit6);
  console.newLine();
  computeSeries6(w, a);
}

void generateSeries6A(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A NACA 6A Series Airfoil");
  console.newLine();
  askDesignationDigits(w, console, "6A");
  warnOutsideFamilies(w, console, kLastFamilyDigit6A);
  console.newLine();
  computeSeries6A(w);
}

}  // namespace kestrel
