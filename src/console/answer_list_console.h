#pragma once
// A console for questions answered ahead of time: the answers come from a list, one a line,
// and nothing is shown. A front-end that has every answer at once runs a dialogue on it.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace kestrel {

class AnswerListConsole : public Console {
 public:
  explicit AnswerListConsole(std::vector<std::string> answers)
      : answers_(answers.begin(), answers.end()) {}

  void write(std::string_view) override {}
  void newLine() override {}
  void locate(int, int) override {}
  void setColours(Colour, Colour) override {}
  void setWindow(int, int) override {}
  void clearWindow() override {}
  void hideKeyLine() override {}
  /// The next answer; nullopt once the list is used up.
  std::optional<std::string> readLine(bool& tooLong) override;
  void showPicture(const Framebuffer&) override {}

  std::size_t answersLeft() const { return answers_.size(); }

 private:
  std::deque<std::string> answers_;
};

}  // namespace kestrel
