#pragma once
// The redistribution's progress as the dialogue shows it: each stage's line at its row and
// column of the cleared text window.

#include <string>

#include "surfaces/redistribution.h"

namespace kestrel {

class Console;

class ProgressLines : public RedistributionProgress {
 public:
  explicit ProgressLines(Console& console) : console_(console) {}

  void started() override;
  void fittingOutline(float subdivisions) override;
  void samplingOutline() override;
  void sampled(float densePointCount) override;
  void computingDerivatives() override;
  void rotating(float angleDegrees) override;
  void splitting(float upperCount, float lowerCount) override;
  void finished() override;

 private:
  void writeAt(int row, int column, const std::string& text);

  Console& console_;
};

}  // namespace kestrel
