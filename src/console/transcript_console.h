#pragma once
// Plain-text console for answers piped in: no escape sequences; each answer read is echoed
// after its prompt so the output reads like the session; positioned texts start new lines.

#include <istream>
#include <ostream>

#include "console/console.h"

namespace kestrel {

class TranscriptConsole : public Console {
 public:
  /// `echoAnswers` is off when a person types at a terminal that already echoes them.
  TranscriptConsole(std::istream& in, std::ostream& out, bool echoAnswers = true);

  void write(std::string_view text) override;
  void newLine() override;
  void locate(int row, int column) override;
  void setColours(Colour, Colour) override {}
  void setWindow(int, int) override { startLine(); }
  void clearWindow() override { startLine(); }
  void hideKeyLine() override {}
  std::optional<std::string> readLine(bool& tooLong) override;
  void showPicture(const Framebuffer& picture) override;

 private:
  /// Ends a line that has text on it, so that what follows starts at the left.
  void startLine();

  std::istream& in_;
  std::ostream& out_;
  bool echoAnswers_;
  bool midLine_ = false;
};

/// Reads one line of at most `limit` bytes (the rest of a longer line is skipped and `tooLong`
/// set); nullopt when the input has ended and nothing was read.
std::optional<std::string> readBoundedLine(std::istream& in, std::size_t limit, bool& tooLong);

}  // namespace kestrel
