#pragma once
// Plain-text console for answers piped in: no escape sequences; each answer read is echoed
// after its prompt so the output reads like the session; positioned texts start new lines.


#include "console/console.h"
#include "console/input_reader.h"
#include "console/output_writer.h"

namespace kestrel {

class TranscriptConsole : public Console {
 public:
  /// `echoAnswers` is off when a person types at a terminal that already echoes them.
  TranscriptConsole(InputReader& in, OutputWriter& out, bool echoAnswers = true);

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

  InputReader& in_;
  OutputWriter& out_;
  bool echoAnswers_;
  bool midLine_ = false;
};

}  // namespace kestrel
