#include "series6/series6.h"

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "series6/section_database.h"
#include "series6/tabulated_section.h"

namespace kestrel {
namespace {

/// The design lift coefficient (third digit in tenths) and the thickness ratio (last two digits
/// in percent) of a tabulated section.
float designLift(const DesignationDigits& d) { return toFloat(double(d.digitM) / 10.0); }
float thicknessRatioOf(const DesignationDigits& d) { return toFloat(double(d.digitsTC) / 100.0); }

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

SectionLaws series6Laws(const DesignationDigits& d, std::span<const float>) {
  const ThicknessForms forms{kFormCount6, kRatioCount6, DatabaseRows::series6Base,
                             kSeries6Ratios};
  SectionLaws laws = tabulateThickness(forms, thicknessRatioOf(d), d.digitP);
  const float cl = designLift(d);
  // Without camber the mean line stays 0 and a is not used.
  if (cl != 0.0f) {
    interpolateMeanLine(laws, DatabaseRows::meanLine6Base, kMeanLineCount6, d.meanLineA, cl);
  }
  return laws;
}

SectionLaws series6ALaws(const DesignationDigits& d, std::span<const float>) {
  const ThicknessForms forms{kFormCount6A, kRatioCount6A, DatabaseRows::series6ABase,
                             kSeries6ARatios};
  SectionLaws laws = tabulateThickness(forms, thicknessRatioOf(d), d.digitP);
  // One fixed mean line; a third digit of 0 gives zero camber through the same formulas.
  scaleFixedMeanLine(laws, DatabaseRows::meanLine6ABase, designLift(d));
  return laws;
}

std::string series6Designation(const DesignationDigits& d) {
  return tabulatedDesignation(d.digitL, d.digitP, d.digitM, d.digitsTC, "-");
}

std::string series6ADesignation(const DesignationDigits& d) {
  return tabulatedDesignation(d.digitL, d.digitP, d.digitM, d.digitsTC, "A");
}

bool hasSeries6Forms(const DesignationDigits& d) {
  return d.digitP >= kFirstFamilyDigit && d.digitP <= kLastFamilyDigit6;
}

bool hasSeries6AForms(const DesignationDigits& d) {
  return d.digitP >= kFirstFamilyDigit && d.digitP <= kLastFamilyDigit6A;
}

bool hasScalableThickness(const DesignationDigits& d) {
  return d.digitsTC < kThickestScaledPercent;
}

std::optional<float> scaledTabulatedForm(const DesignationDigits& d) {
  const float t = thicknessRatioOf(d);
  if (t < kThinnestForm) return kThinnestForm;
  if (t > kThickestForm) return kThickestForm;
  return std::nullopt;
}

}  // namespace kestrel
