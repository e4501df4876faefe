#pragma once
// The NACA 6-series and 6A-series sections, interpolated from the section database.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sections/section_laws.h"

namespace kestrel {

/// Thickness-ratio abscissae of the eight 6-series forms. The third lies one float step above
/// 0.09, so a thickness of exactly 0.09 is interpolated between two forms rather than matched.
inline constexpr float kSeries6Ratios[] = {0.06f, 0.08f, 0.09000001f, 0.10f,
                                           0.12f, 0.15f, 0.18f,       0.21f};
/// Thickness-ratio abscissae of the seven 6A-series forms.
inline constexpr float kSeries6ARatios[] = {0.06f, 0.08f, 0.10f, 0.12f, 0.15f, 0.18f, 0.21f};
/// The same abscissae in double, as the decimals the forms are named for: a thickness of 0.09
/// in the textbook frame is the 09 form itself.
inline constexpr double kPreciseSeries6Ratios[] = {0.06, 0.08, 0.09, 0.10,
                                                   0.12, 0.15, 0.18, 0.21};
inline constexpr double kPreciseSeries6ARatios[] = {0.06, 0.08, 0.10, 0.12, 0.15, 0.18, 0.21};

/// Family digits with tabulated forms: 3 to 7 for the 6-series, 3 to 5 for the 6A-series.
inline constexpr float kFirstFamilyDigit = 3.0f;
inline constexpr float kLastFamilyDigit6 = 7.0f;
inline constexpr float kLastFamilyDigit6A = 5.0f;

/// Whether the family digit P has tabulated 6-series forms (3 to 7).
bool hasSeries6Forms(const DesignationDigits& digits);
/// Whether the family digit P has tabulated 6A-series forms (3 to 5).
bool hasSeries6AForms(const DesignationDigits& digits);

/// The value of a from the answer to the mean-line question: 1 for the empty answer, else the
/// number the text begins with (0 when it begins with none); nullopt beyond the float range.
std::optional<float> meanLineParameter(std::string_view answer);

/// text(10 L + P) + separator + text(100 M + TC), each the plain number text.
std::string tabulatedDesignation(float digitL, float digitP, float digitM, float digitsTC,
                                 std::string_view separator);

/// The 6-series laws of the digits L, P, M, TC and the mean line a at the 26 table stations,
/// or, where the digits ask for the table at the stations, at `stations` (the mean line there
/// from its formula); in float from the table's floats, in double from its decimals.
SectionLaws series6Laws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws series6Laws(const DesignationDigits& digits, std::span<const double> stations);

/// The 6A-series laws of the digits L, P, M, TC at the 26 table stations, or at `stations`
/// (the mean line there interpolated in its table) where the digits ask for it.
SectionLaws series6ALaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws series6ALaws(const DesignationDigits& digits, std::span<const double> stations);

/// " 65- 212" for 65-212.
std::string series6Designation(const DesignationDigits& digits);

/// " 64A 210" for 64A210.
std::string series6ADesignation(const DesignationDigits& digits);

/// Whether the thickness of the digits rests on a thickness form the section database derived
/// from other forms rather than took from a published table (the 008 forms, most 67- and many
/// 6A-forms): the form it matches, the two it lies between or the one it is scaled from.
bool restsOnDerivedSeries6Form(const DesignationDigits& digits);
bool restsOnDerivedSeries6AForm(const DesignationDigits& digits);

/// Thickness (the last two digits, in percent) from which no tabulated form is scaled.
inline constexpr float kThickestScaledPercent = 40.0f;

/// Whether the last two digits give a thickness the forms can be scaled to (below 40 %).
bool hasScalableThickness(const DesignationDigits& digits);

/// The thickness ratio of the tabulated form that is scaled to the designation's thickness when
/// that lies outside the forms (6 % to 21 %): 0.06 or 0.21; nullopt inside them.
std::optional<float> scaledTabulatedForm(const DesignationDigits& digits);

}  // namespace kestrel
