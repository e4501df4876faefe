/*
 * Keeps a model of cursor, colours and window in place of a screen: write stamps its entry from
 * that state, then moves the column. The other calls affect only later entries, while prompts and
 * answers join in one transcript.
 */
#include "console/scripted_console.h"

namespace kestrel {

ScriptedConsole::ScriptedConsole(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()) {}

void ScriptedConsole::write(std::string_view text) {
  entries_.push_back({row_, column_, foreground_, background_, std::string(text)});
  transcript_ += text;
  column_ += static_cast<int>(text.size());
}

void ScriptedConsole::newLine() {
  transcript_ += '\n';
  column_ = 1;
  // At the window's bottom the row stays, as on a scrolling screen; entries already recorded keep
  // their rows.
  if (row_ < windowBottom_) ++row_;
}

void ScriptedConsole::locate(int row, int column) {
  // Ends a line already begun, so that text placed elsewhere does not run on from it.
  if (column_ != 1) transcript_ += '\n';
  row_ = row;
  column_ = column;
}

void ScriptedConsole::setColours(Colour foreground, Colour background) {
  foreground_ = foreground;
  background_ = background;
}

void ScriptedConsole::setWindow(int top, int bottom) {
  windowTop_ = top;
  windowBottom_ = bottom;
  row_ = top;
  column_ = 1;
}

void ScriptedConsole::clearWindow() {
  if (column_ != 1) transcript_ += '\n';
  ++clears_;
  row_ = windowTop_;
  column_ = 1;
}

void ScriptedConsole::hideKeyLine() {}

std::optional<std::string> ScriptedConsole::readLine(bool& tooLong) {
  tooLong = false;
  // With no answers left, the transcript and the cursor stay as they are.
  if (answers_.empty()) return std::nullopt;
  std::string answer = answers_.front();
  answers_.pop_front();
  transcript_ += answer;
  newLine();
  return answer;
}

void ScriptedConsole::showPicture(const Framebuffer&) { ++picturesShown_; }

const ScriptedConsole::Entry* ScriptedConsole::find(std::string_view needle) const {
  for (const Entry& entry : entries_) {
    if (entry.text.find(needle) != std::string::npos) return &entry;
  }
  return nullptr;
}

}  // namespace kestrel
