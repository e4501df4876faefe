#include "dialogue/questions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

TEST(TextAnswer, TrimsUnquotesAndRefusesCommas) {
  struct Case {
    const char* line;
    std::optional<std::string> text;
  } cases[] = {
      {"", ""}, {"Y", "Y"}, {"  y", "y"}, {"\t n  ", "n"}, {"out.led", "out.led"},
      // Trailing tabs are kept: only blanks are removed at the end.
      {"a\t", "a\t"},
      {"two words", "two words"},
      // Quotes enclose commas and are removed.
      {"\"a,b\"", "a,b"}, {"  \"x y\"  ", "x y"}, {"\"\"", ""},
      // A comma outside quotes is refused.
      {"a,b", std::nullopt}, {",", std::nullopt}, {"\"a\",b", std::nullopt},
      // A lone or unbalanced quote is ordinary text.
      {"\"", "\""}, {"\"abc", "\"abc"}, {"ab\"c", "ab\"c"},
      // Control characters and bytes that are not UTF-8 are taken as typed.
      {"a\x01z", "a\x01z"}, {"\xff\xfe", "\xff\xfe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line: [") + c.line + "]");
    EXPECT_EQ(parseTextAnswer(c.line), c.text);
  }
}

TEST(AskNumber, RedoesFromStartUntilANumberIsTyped) {
  ScriptedConsole console({"abc", "1,2", "7"});
  EXPECT_EQ(askNumber(console, " How Many"), 7.0f);
  EXPECT_EQ(console.transcript(),
            " How Many? abc\nRedo from start\n How Many? 1,2\nRedo from start\n How Many? 7\n");
}

TEST(AskNumber, DefaultReplacesExactlyZero) {
  struct Case {
    const char* answer;
    float value;
  } cases[] = {{"", 4.0f}, {"0", 4.0f}, {"-0", 4.0f}, {"0.0E5", 4.0f}, {"2", 2.0f},
               {"0.001", 0.001f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedConsole console({c.answer});
    EXPECT_EQ(askNumber(console, " Your Choice [4]", 4.0f), c.value);
  }
}

TEST(AskText, RedoesOnACommaAndPromptsWithoutMarkWhenAsked) {
  ScriptedConsole console({"a,b", "\"a,b\""});
  EXPECT_EQ(askText(console, " Name"), "a,b");
  EXPECT_EQ(console.transcript(), " Name? a,b\nRedo from start\n Name? \"a,b\"\n");

  ScriptedConsole plain({"Y"});
  EXPECT_EQ(askText(plain, " Plot?", PromptMark::None), "Y");
  EXPECT_EQ(plain.transcript(), " Plot?Y\n");
}

TEST(Questions, EndOfInputIsThrown) {
  ScriptedConsole console;
  EXPECT_THROW(askNumber(console, " Count"), EndOfInput);
  EXPECT_THROW(askText(console, " Name"), EndOfInput);
}

}  // namespace
}  // namespace kestrel
