/*
 * Asks the user for the digits of one airfoil family at a time and returns them in a
 * DesignationDigits record. Each public function starts a fresh record, announces its family and
 * lets shared helpers fill in the fields. An answer that must meet a condition goes through a
 * check that returns an empty string to accept it, or the refusal text to have it asked again.
 * Some checks try the new value in a copy of the half-filled record, so the order of the questions
 * matters.
 */
#include "dialogue/family_questions.h"

#include <string>

#include "dialogue/questions.h"
#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/modified_four_digit.h"
#include "series6/series6.h"

namespace kestrel {
namespace {

/// The line that names the family, and a blank line.
void announce(Console& console, const char* family) {
  console.writeLine(std::string(" You Have Chosen To Create A ") + family);
  console.newLine();
}

// Shared by the plain and the modified four-digit dialogues. The last two digits are one number,
// so 2412 is entered as 2, 4 and 12.
void askFourDigitDesignation(Console& console, DesignationDigits& d) {
  d.digitM = askNumber(console, " Enter The First Digit Of The 4 Digit Designation");
  d.digitP = askNumber(console, " Enter The Second Digit Of The 4 Digit Designation");
  d.digitsTC = askNumber(console, " Enter The Last Two Digits Of The 4 Digit Designation");
}

/// The first three digits and the last two, asking the second again while it gives no mean
/// line (only when the first is not 0).
void askFiveDigitDesignation(Console& console, DesignationDigits& d) {
  // This digit must be stored before the second is asked: the check below copies d and judges the
  // two together.
  d.digitL = askNumber(console, " Enter The First Digit Of The 5 Digit Designation");
  d.digitP = askNumberUntil(console, " Enter The Second Digit Of The 5 Digit Designation",
                            [&](float p) -> std::string {
                              // The candidate goes into a copy, so a refused value does not reach
                              // d; the field is assigned only when askNumberUntil returns.
                              DesignationDigits trial = d;
                              trial.digitP = p;
                              if (hasFiveDigitMeanLine(trial)) return "";
                              return "  SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND UP TO 8.45";
                            });
  d.digitQ = askNumber(console, " Enter The Third Digit Of The 5 Digit Designation");
  d.digitsTC = askNumber(console, " Enter The Last Two Digits Of The 5 Digit Designation");
}

void reportThirdDigitRange(Console& console, const DesignationDigits& d) {
  // The record is const here: only the message is written, and the digit stays as it was typed.
  if (!isStandardOrReflexed(d)) {
    console.writeLine("  THIRD DIGIT OUT OF RANGE, ASSUMING NEAREST VALID VALUE");
  }
}

constexpr const char* kLawDoesNotHold =
    "  APPENDED SECOND DIGIT ABOVE 6, THE THICKNESS LAW DOES NOT HOLD AFT OF 0.6 CHORD:"
    " ENTER A VALUE ABOVE 0 AND UP TO 6";

/// The two digits of the appended number, asking the second again while it does not place the
/// maximum thickness where the law holds.
void askAppendedNumber(Console& console, DesignationDigits& d) {
  d.digitIP = askNumber(console, " Enter The First Digit Of The Appended Number");
  d.digitT = askNumberUntil(console, " Enter The Second Digit Of The Appended Number",
                            [](float t) -> std::string {
                              // The narrower test comes first, so that the two refusals stay
                              // distinct. By the ranges in the messages, 5 is accepted, 7 is a
                              // possible position but lies aft of where the law holds, and 10 is
                              // out of range altogether.
                              if (holdsThicknessLaw(t)) return "";
                              if (isUsableThicknessPosition(t)) return kLawDoesNotHold;
                              return "  APPENDED SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 "
                                     "AND BELOW 10";
                            });
}

/// The four designation numbers of a series ("6" or "6A").
void askTabulatedDesignation(Console& console, DesignationDigits& d, const std::string& series) {
  // The series name is spliced into each prompt, so "6A" gives " Enter The First Digit Of The 6A
  // Series Designation".
  const std::string tail = " Digit Of The " + series + " Series Designation";
  d.digitL = askNumber(console, " Enter The First" + tail);
  d.digitP = askNumber(console, " Enter The Second" + tail);
  d.digitM = askNumber(console, " Enter The Third" + tail);
  d.digitsTC = askNumberUntil(
      console, " Enter The Last Two Digits Of The " + series + " Series Designation",
      [&](float tc) -> std::string {
        // The copy already carries the three digits asked above, so the thickness is judged as
        // part of the whole designation. Asking for it earlier would test it against unset digits.
        DesignationDigits trial = d;
        trial.digitsTC = tc;
        if (hasScalableThickness(trial)) return "";
        return "  THICKNESS OF 40 PERCENT OR MORE, NO TABLE SUPPORTS IT: ENTER LESS THAN 40";
      });
}

/// The mean-line parameter, asked until the answer is usable.
float askMeanLineParameter(Console& console) {
  for (;;) {
    const std::string answer = askText(console, " Enter Value Of a For Camberline (0-1)[1]");
    // The condition asks whether a parameter was found, not whether it is nonzero, so a parameter
    // of 0 ends the loop as well.
    if (const std::optional<float> a = meanLineParameter(answer)) return *a;
    reportRefusal(console, kRedoFromStart);
  }
}

/// The warning for a family digit without tabulated forms; the computation goes on regardless.
void warnOutsideFamilies(Console& console, bool hasForms) {
  // The caller works out hasForms with the test of its own series, and the one wording serves both
  // 6 and 6A. No digit is changed or asked again.
  if (hasForms) return;
  console.writeLine("  YOU HAVE ASKED FOR A 6 SERIES AIRFOIL OUTSIDE THE THICKNESS");
  console.writeLine("   FORM DATABASE.  RESULTS WILL NOT NECESSARILY BE VALID");
  console.newLine();
}

}  // namespace

DesignationDigits askFourDigitDigits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA 4 Digit Airfoil");
  askFourDigitDesignation(console, d);
  console.newLine();
  return d;
}

// The remark on the third digit waits until the record is filled, so it appears below the
// questions and does not interrupt them.
DesignationDigits askFiveDigitDigits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA 5 Digit Airfoil");
  askFiveDigitDesignation(console, d);
  console.newLine();
  reportThirdDigitRange(console, d);
  return d;
}

DesignationDigits askModifiedFourDigitDigits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA Modified 4 Digit Airfoil");
  askFourDigitDesignation(console, d);
  askAppendedNumber(console, d);
  console.newLine();
  return d;
}

// Joins the five-digit questions to the appended number; the remark on the third digit comes only
// after all six answers.
DesignationDigits askModifiedFiveDigitDigits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA Modified 5 Digit Airfoil");
  askFiveDigitDesignation(console, d);
  askAppendedNumber(console, d);
  console.newLine();
  reportThirdDigitRange(console, d);
  return d;
}

DesignationDigits askSeries16Digits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA 16 Series Airfoil");
  // The series digits only enter the designation text.
  d.seriesDigits = askNumber(console, " Enter The First Two Digits Of The Designation");
  // The third digit is stored in digitM. No question here sets digitP, which keeps its initial
  // value.
  d.digitM = askNumber(console, " Enter The Third Digit Of The Designation");
  d.digitsTC = askNumber(console, " Enter The Last Two Digits Of The Designation");
  console.newLine();
  return d;
}

DesignationDigits askSeries6Digits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA 6 Series Airfoil");
  askTabulatedDesignation(console, d, "6");
  // The parameter is asked only when the third digit is not 0; otherwise it is set to 1 without a
  // question. It depends on digitM, so the designation has to be asked first.
  d.meanLineA = d.digitM != 0.0f ? askMeanLineParameter(console) : 1.0f;
  warnOutsideFamilies(console, hasSeries6Forms(d));
  console.newLine();
  return d;
}

DesignationDigits askSeries6ADigits(Console& console) {
  DesignationDigits d;
  announce(console, "NACA 6A Series Airfoil");
  askTabulatedDesignation(console, d, "6A");
  warnOutsideFamilies(console, hasSeries6AForms(d));
  console.newLine();
  return d;
}

DesignationDigits askBiconvexDigits(Console& console) {
  DesignationDigits d;
  announce(console, "Biconvex Airfoil");
  // Here digitsTC takes a fraction of the chord, such as 0.06, and not a two-digit number such as
  // 12 as in the other families.
  d.digitsTC = askNumberUntil(console, " Enter The Desired Thickness To Chord Ratio",
                              [](float ratio) -> std::string {
                                // The stricter test comes first: a ratio that fails it but passes
                                // the second is too small for single precision, and one that fails
                                // both gets the message about 0.
                                if (isRepresentableBiconvexRatio(ratio)) return "";
                                if (isUsableBiconvexRatio(ratio)) {
                                  return "  THICKNESS RATIO BELOW 0.002 CANCELS IN SINGLE "
                                         "PRECISION, ENTER A FRACTION OF THE CHORD SUCH AS 0.06";
                                }
                                return "  THICKNESS RATIO MUST NOT BE 0, ENTER A FRACTION OF THE "
                                       "CHORD SUCH AS 0.06";
                              });
  console.newLine();
  return d;
}

}  // namespace kestrel
