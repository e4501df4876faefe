/*
 * Checks reading by line and by single byte against real descriptors. PipedText feeds a pipe from
 * its own thread and then closes it, and linesOf gathers successive readLine results into a list
 * that a table row can state. The later tests drive the reader by hand, through a wait that runs
 * out while the pipe is still open and through descriptors whose reads fail.
 */
#include "console/input_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "console/console.h"

namespace kestrel {
namespace {

/// What readLine gave, one entry a call until the end: the line, "+" after it when it was cut,
/// "<end>" for the end of the input.
std::vector<std::string> linesOf(InputReader& in, std::size_t limit) {
  std::vector<std::string> lines;
  // The bound stops a reader that never reports the end; the list then lacks its end entry and the
  // comparison fails.
  for (int i = 0; i < 100; ++i) {
    bool tooLong = false;
    const std::optional<std::string> line = in.readLine(limit, tooLong);
    if (!line) {
      lines.push_back("<end>");
      break;
    }
    lines.push_back(*line + (tooLong ? "+" : ""));
  }
  return lines;
}

/// A pipe holding `bytes` and then closed, read by a reader.
struct PipedText {
  explicit PipedText(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    readEnd = ends[0];
    // A pipe holds a limited number of bytes, so writing the 100000-byte lines in the constructor
    // could block before a reader exists. The thread works on its own copy of the text, and its
    // close gives the reader the end of the input.
    writer = std::thread([bytes, fd = ends[1]] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }
  ~PipedText() {
    // Joined before the read end closes, since writing to a pipe without a reader raises SIGPIPE.
    // A test whose text exceeds what the pipe holds must read it to the end, or this join waits
    // forever.
    writer.join();
    ::close(readEnd);
  }
  int readEnd = -1;
  std::thread writer;
};

TEST(InputReader, LinesAsTheAnswerRulesTakeThem) {
  const std::string big(100000, 'x');  // beyond the reader's buffer
  struct Case {
    const char* label;
    std::string bytes;
    // Counts the bytes before the LF, a CR included: at 4, abcd with LF is whole, while abcd with
    // CR and LF is marked as cut.
    std::size_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing", "", 10, {"<end>"}},
      {"an empty line is not the end", "\n", 10, {"", "<end>"}},
      {"a last line without its end", "a\nb", 10, {"a", "b", "<end>"}},
      {"one CR before the line end goes", "a\r\nb\r\r\n\r", 10, {"a", "b\r", "", "<end>"}},
      {"a CR elsewhere stays", "a\rb\n", 10, {"a\rb", "<end>"}},
      {"exactly the limit", "abcd\n", 4, {"abcd", "<end>"}},
      {"beyond the limit: cut and marked, the rest skipped", "abcdef\nxy\n", 4,
       {"abcd+", "xy", "<end>"}},
      {"a CR beyond the limit", "abcd\r\n", 4, {"abcd+", "<end>"}},
      {"NUL and high bytes", std::string("a\0\xff\n", 4), 10, {std::string("a\0\xff", 3), "<end>"}},
      {"a line longer than the buffer", big + "\nnext\n", 200000, {big, "next", "<end>"}},
      {"a cut line longer than the buffer", big + "\nnext\n", 5, {"xxxxx+", "next", "<end>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PipedText piped(c.bytes);
    InputReader in(piped.readEnd);
    EXPECT_EQ(linesOf(in, c.limit), c.lines);
  }
}

TEST(InputReader, BytesAndLinesShareOneBuffer) {
  PipedText piped("\x1b[Cwing.led\n");
  InputReader in(piped.readEnd);
  EXPECT_EQ(in.nextByte(), 0x1b);
  EXPECT_EQ(in.nextByteWithin(30), '[');
  EXPECT_EQ(in.nextByteWithin(30), 'C');
  // Starts true to show that readLine clears it for a whole line.
  bool tooLong = true;
  EXPECT_EQ(in.readLine(100, tooLong), "wing.led");
  EXPECT_FALSE(tooLong);
  EXPECT_EQ(in.nextByte(), -1);
}

TEST(InputReader, NoByteWithinTheWaitIsNotTheEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  InputReader in(ends[0]);
  // The write end is still open, so -1 means only that the wait ran out; the line read next shows
  // that the reader did not take it for the end.
  EXPECT_EQ(in.nextByteWithin(20), -1);
  ASSERT_EQ(::write(ends[1], "y\n", 2), 2);
  bool tooLong = false;
  EXPECT_EQ(in.readLine(10, tooLong), "y");
  ::close(ends[1]);
  EXPECT_EQ(in.readLine(10, tooLong), std::nullopt);
  ::close(ends[0]);
}

TEST(InputReader, AFailedReadIsThrownWithItsReason) {
  // Opened before the pipe, because a new descriptor takes the lowest free number: opened after
  // the closes below, the folder could reuse closed[0] and spoil that case.
  const int folder = ::open("/", O_RDONLY | O_DIRECTORY);
  int closed[2];
  ASSERT_EQ(::pipe(closed), 0);
  ::close(closed[0]);
  ::close(closed[1]);
  struct Case {
    const char* label;
    int fd;
    std::string reason;
  } cases[] = {
      {"a folder", folder, "Is a directory"},
      {"a closed descriptor", closed[0], "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InputReader in(c.fd);
    bool tooLong = false;
    try {
      in.readLine(10, tooLong);
      ADD_FAILURE() << "no failure";
    } catch (const InputFailure& failure) {
      EXPECT_EQ(failure.reason, c.reason);
    }
  }
  ::close(folder);
}

}  // namespace
}  // namespace kestrel
