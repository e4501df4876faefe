#include "series6/series6.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "series6/section_database.h"
#include "series6/table_at_stations.h"
#include "series6/tabulated_section.h"

namespace kestrel {
namespace {

/// The design lift coefficient (third digit in tenths) and the thickness ratio (last two digits
/// in percent) of a tabulated section, in a number type.
template <typename Real = float>
Real designLift(const DesignationDigits& d) { return static_cast<Real>(double(d.digitM) / 10.0); }
template <typename Real = float>
Real thicknessRatioOf(const DesignationDigits& d) {
  return static_cast<Real>(double(d.digitsTC) / 100.0);
}

/// The rows of the section database whose thickness forms were derived from other forms, not
/// published (data/section-database-sources.md gives how each was made).
constexpr std::size_t kDerivedFormRows[] = {3,  19, 27, 34, 35, 36, 37, 38, 40, 41, 42,
                                            43, 47, 49, 54, 55, 56, 57, 59, 60, 61, 62};

bool isDerivedRow(std::size_t row) {
  return std::find(std::begin(kDerivedFormRows), std::end(kDerivedFormRows), row) !=
         std::end(kDerivedFormRows);
}

/// A ratio this close to a form's is that form (the 0.09 form stands one float step above).
constexpr float kSameRatio = 1e-6f;

/// The forms (from 1) the thickness of ratio t rests on: the one it matches, the two it lies
/// between, or the end form it is scaled from.
std::vector<std::size_t> formsUsed(std::span<const float> ratios, float t) {
  const std::size_t count = ratios.size();
  if (t <= ratios[0]) return {1};
  if (t >= ratios[count - 1]) return {count};
  for (std::size_t k = 1; k <= count; ++k) {
    if (std::fabs(t - ratios[k - 1]) <= kSameRatio) return {k};
  }
  const auto above = std::upper_bound(ratios.begin(), ratios.end(), t);
  const auto k = static_cast<std::size_t>(above - ratios.begin());
  return {k, k + 1};
}

bool restsOnDerivedForm(const ThicknessForms& forms, const DesignationDigits& d) {
  const float t = thicknessRatioOf(d);
  const auto family = [&](float digit) {
    const float j = std::clamp(digit - 2.0f, 1.0f, static_cast<float>(forms.familyCount));
    return static_cast<std::size_t>(j);
  };
  for (const std::size_t j : {family(std::floor(d.digitP)), family(std::ceil(d.digitP))}) {
    for (const std::size_t k : formsUsed(forms.ratios, t)) {
      if (isDerivedRow(forms.baseRow + k + forms.formsPerFamily * (j - 1))) return true;
    }
  }
  return false;
}

const ThicknessForms kForms6{kFormCount6, kRatioCount6, DatabaseRows::series6Base,
                             kSeries6Ratios, kPreciseSeries6Ratios};
const ThicknessForms kForms6A{kFormCount6A, kRatioCount6A, DatabaseRows::series6ABase,
                              kSeries6ARatios, kPreciseSeries6ARatios};

/// The mean line's a as typed (0.8, not the float 0.800000012); a float takes back its own.
template <typename Real>
Real meanLineAOf(const DesignationDigits& d) {
  return static_cast<Real>(decimalOf(d.meanLineA));
}

template <typename Real>
BasicSectionLaws<Real> series6LawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  BasicSectionLaws<Real> laws =
      tabulateThickness(kForms6, thicknessRatioOf<Real>(d), static_cast<Real>(d.digitP));
  const Real cl = designLift<Real>(d), a = meanLineAOf<Real>(d);
  // Without camber the mean line stays 0 and a is not used.
  if (cl != Real{0}) {
    interpolateMeanLine(laws, DatabaseRows::meanLine6Base, kMeanLineCount6, a, cl);
  }
  if (!d.tableAtStations) return laws;
  return tableAtStations<Real>(laws, stations, [a, cl](Real x) {
    return cl == Real{0} ? BasicMeanLinePoint<Real>{} : aFamilyMeanLine<Real>(a, cl, x);
  });
}

template <typename Real>
BasicSectionLaws<Real> series6ALawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  BasicSectionLaws<Real> laws =
      tabulateThickness(kForms6A, thicknessRatioOf<Real>(d), static_cast<Real>(d.digitP));
  // One fixed mean line; a third digit of 0 gives zero camber through the same formulas.
  scaleFixedMeanLine(laws, DatabaseRows::meanLine6ABase, designLift<Real>(d));
  if (!d.tableAtStations) return laws;
  return tableAtStations<Real>(laws, stations, tabulatedMeanLine(laws));
}

}  // namespace

bool restsOnDerivedSeries6Form(const DesignationDigits& d) {
  return restsOnDerivedForm(kForms6, d);
}

bool restsOnDerivedSeries6AForm(const DesignationDigits& d) {
  return restsOnDerivedForm(kForms6A, d);
}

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

SectionLaws series6Laws(const DesignationDigits& d, std::span<const float> stations) {
  return series6LawsOf(d, stations);
}

PreciseSectionLaws series6Laws(const DesignationDigits& d, std::span<const double> stations) {
  return series6LawsOf(d, stations);
}

SectionLaws series6ALaws(const DesignationDigits& d, std::span<const float> stations) {
  return series6ALawsOf(d, stations);
}

PreciseSectionLaws series6ALaws(const DesignationDigits& d, std::span<const double> stations) {
  return series6ALawsOf(d, stations);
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
