#pragma once
// A console for tests: answers come from a list, and every text written is recorded with the
// row, column and colours it was written at.

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace kestrel {

class ScriptedConsole : public Console {
 public:
  struct Entry {
    int row;
    int column;
    Colour foreground;
    Colour background;
    std::string text;
  };

  explicit ScriptedConsole(std::vector<std::string> answers = {});

  void write(std::string_view text) override;
  void newLine() override;
  void locate(int row, int column) override;
  void setColours(Colour foreground, Colour background) override;
  void setWindow(int top, int bottom) override;
  void clearWindow() override;
  void hideKeyLine() override;
  std::optional<std::string> readLine(bool& tooLong) override;
  void showPicture(const Framebuffer& picture) override;

  /// Everything written, as a transcript: answers follow their prompts, lines end in '\n'.
  const std::string& transcript() const { return transcript_; }
  const std::vector<Entry>& entries() const { return entries_; }
  /// The first entry whose text contains `needle`, or nullptr.
  const Entry* find(std::string_view needle) const;
  std::size_t answersLeft() const { return answers_.size(); }
  int picturesShown() const { return picturesShown_; }
  int windowTop() const { return windowTop_; }
  int windowBottom() const { return windowBottom_; }
  int clears() const { return clears_; }

 private:
  std::deque<std::string> answers_;
  std::vector<Entry> entries_;
  std::string transcript_;
  int row_ = 1;
  int column_ = 1;
  int windowTop_ = 1;
  int windowBottom_ = kScreenRows;
  int clears_ = 0;
  int picturesShown_ = 0;
  Colour foreground_ = Colour::LightGrey;
  Colour background_ = Colour::Black;
};

}  // namespace kestrel
