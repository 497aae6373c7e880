/*
 * Checks the plain Console over in-memory streams: how input is split into lines, when prompts
 * appear, how long lines are cut and what happens once the input runs out. The splitting cases
 * form a table whose rows go through all_lines(), which reads one console until nullopt. Long
 * lines are tried around the exact byte limit and with an input generated while it is read. The
 * remaining tests cover the scope of OfferedCompletions, the missing width of a plain console and
 * the shape of the typing help.
 */
#include "platform/console.h"
#include "platform/unicode.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida::console {
namespace {

// Every line `read_line` gives for `input`, up to the first nullopt.
std::vector<std::string> all_lines(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  Console console(in, out);
  std::vector<std::string> lines;
  // The bound turns a read_line() that never ends into a failure instead of a hang. The nullopt
  // needs a pass of its own, so an input may hold at most 99 lines.
  for (int guard = 0; guard < 100; ++guard) {
    std::optional<std::string> line = console.read_line("");
    if (!line) return lines;
    lines.push_back(*line);
  }
  ADD_FAILURE() << "read_line never reported the end of the input";
  return lines;
}

struct LinesCase {
  // Ends the generated test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string label;
  std::string input;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and shows the label for a failing case
// instead of the struct's raw bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.label; }

class ReadLineTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineTest, SplitsAtLineEndsAndTrimsNothingElse) {
  EXPECT_EQ(all_lines(GetParam().input), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadLineTest,
    ::testing::Values(
        LinesCase{"empty_input", "", {}},
        LinesCase{"one_line", "2\n", {"2"}},
        LinesCase{"empty_lines", "\n\n", {"", ""}},
        LinesCase{"crlf", "7\r\nk5\r\n\r\n", {"7", "k5", ""}},
        LinesCase{"mixed_line_ends", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        LinesCase{"last_line_without_line_end", "1\n0", {"1", "0"}},
        LinesCase{"only_line_without_line_end", "  sz4\t", {"  sz4\t"}},
        LinesCase{"spaces_and_tabs_kept", " 1\n1 \n\t0\t\n  \n", {" 1", "1 ", "\t0\t", "  "}},
        LinesCase{"lone_cr_inside_kept", "a\rb\n", {"a\rb"}},
        LinesCase{"only_one_cr_belongs_to_line_end", "a\r\r\n", {"a\r"}},
        LinesCase{"cr_before_text_kept", "\rx\n", {"\rx"}},
        LinesCase{"cr_at_end_without_line_feed_kept", "a\nb\r", {"a", "b\r"}},
        LinesCase{"utf8_kept", "józ sző\n", {"józ sző"}}),
    [](const auto& info) { return info.param.label; });

TEST(ConsoleTest, PromptIsPrintedWithoutLineEndBeforeEachRead) {
  std::istringstream in("2\n");
  std::ostringstream out;
  Console console(in, out);
  console.out() << "menu\n";
  EXPECT_EQ(console.read_line("Válassz! "), std::optional<std::string>("2"));
  EXPECT_EQ(out.str(), "menu\nVálassz! ");
  // At the end of the input the prompt still stands, and nothing follows it.
  EXPECT_EQ(console.read_line("Válassz! "), std::nullopt);
  EXPECT_EQ(out.str(), "menu\nVálassz! Válassz! ");
}

TEST(ConsoleTest, EndOfInputStaysTheEnd) {
  std::istringstream in("x");
  std::ostringstream out;
  Console console(in, out);
  // The end of the input closes this line, which counts because it holds a byte; the next read
  // finds nothing at all and gives nullopt.
  EXPECT_EQ(console.read_line(""), std::optional<std::string>("x"));
  EXPECT_EQ(console.read_line(""), std::nullopt);
  EXPECT_EQ(console.read_line(""), std::nullopt);
}

TEST(AskTest, GivesTheLineAndThrowsEndOfInputAtTheEnd) {
  std::istringstream in(" k5 \r\n");
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(ask(console, "? "), " k5 ");
  EXPECT_THROW(ask(console, "? "), EndOfInput);
  // The second prompt is there because it is written before the read that throws.
  EXPECT_EQ(out.str(), "? ? ");
}


// An input of `count` copies of `fill`, then `tail`, made as it is read: the
// test itself holds no more than one buffer of it.
class GeneratedInput : public std::streambuf {
 public:
  GeneratedInput(unsigned long long count, char fill, std::string tail)
      : left_(count), fill_(fill), tail_(std::move(tail)) {}

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      // A full buffer each time, then what is left: a count of 2^31 + 7 gives 32768 buffers of
      // 65536 bytes and one of 7.
      std::size_t n = static_cast<std::size_t>(std::min<unsigned long long>(left_, sizeof buffer_));
      std::fill(buffer_, buffer_ + n, fill_);
      left_ -= n;
      setg(buffer_, buffer_, buffer_ + n);
    } else if (!tail_done_) {
      tail_done_ = true;
      // The get area points straight into tail_, which therefore must not change from here on.
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
      // An empty tail leaves no byte for the return below to look at.
      if (tail_.empty()) return traits_type::eof();
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  unsigned long long left_;
  char fill_;
  std::string tail_;
  bool tail_done_ = false;
  char buffer_[1 << 16];
};

TEST(LongLineTest, ALineLongerThanTheLimitComesCutAtACharacterAndMarked) {
  struct Case {
    std::string line;
    std::string kept;
    bool cut;
  };
  const std::string limit(kMaxLineBytes, 'k');
  // With a limit of 4096, the "\r" before "\n" is kept as byte 4097 and then removed, so nothing
  // counts as cut. In "\r5" the "5" is already dropped, so the "\r" stays and the cut removes it.
  // The "ő" fills bytes 4096 and 4097; the cut meets its second byte and steps back to 4095.
  const Case cases[] = {
      {limit, limit, false},
      {limit + "\r", limit, false},  // "\r\n" is the line end
      {limit + "5", limit, true},
      {limit + "\r5", limit, true},
      // "ő" is two bytes: a cut inside it keeps none of it.
      {std::string(kMaxLineBytes - 1, 'k') + "ő", std::string(kMaxLineBytes - 1, 'k'), true},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.line + "\nnext\n");
    std::ostringstream out;
    Console console(in, out);
    EXPECT_EQ(console.read_line(""), c.kept);
    EXPECT_EQ(console.line_was_cut(), c.cut);
    EXPECT_EQ(console.read_line(""), "next");  // the rest of a long line is dropped
    EXPECT_FALSE(console.line_was_cut());
  }
}

// A line of more than 2^31 bytes: read in constant memory, its start kept.
TEST(LongLineTest, ALineOfMoreThanTwoGigabytesIsReadInSmallMemory) {
  // The tail's "5\n" finishes the huge line, and "0" is the line that must still be readable after
  // it.
  GeneratedInput input((1ULL << 31) + 7, 'k', "5\n0\n");
  std::istream in(&input);
  std::ostringstream out;
  Console console(in, out);
  std::optional<std::string> line = console.read_line("");
  // Fatal on failure, since the next check dereferences the line.
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, std::string(kMaxLineBytes, 'k'));
  EXPECT_TRUE(console.line_was_cut());
  EXPECT_EQ(console.read_line(""), "0");
  EXPECT_EQ(console.read_line(""), std::nullopt);
}

TEST(OfferedCompletionsTest, NamesTheWordsAndTheHistoryWhileItLives) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(console.history(), "");
  {
    // The inner block ends this object's life before the last two checks, which see what its
    // destructor leaves behind.
    OfferedCompletions offered(console, {"K5", "P1"}, "slot codes");
    EXPECT_EQ(console.completions(), (std::vector<std::string>{"K5", "P1"}));
    EXPECT_EQ(console.history(), "slot codes");
  }
  EXPECT_TRUE(console.completions().empty());
  EXPECT_EQ(console.history(), "");
}

// Whatever the platform says of typing, it fits the usage text.
TEST(TypingHelp, IsWholeLinesThatFitATerminal) {
  const std::string help(typing_help());
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    std::string line = help.substr(start, end - start);
    EXPECT_FALSE(line.empty());
    // Measured in columns, not bytes: an accented letter takes two bytes in UTF-8 but one column.
    EXPECT_LE(unicode::display_width(line), 79u) << line;
  }
}

TEST(ConsoleTest, APlainConsoleHasNoWidth) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(console.width(), std::nullopt);
}

}  // namespace
}  // namespace pelvida::console
