#include "platform/console.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

#include <unistd.h>

#include "platform/line_editor.h"

namespace pelvida::console {

void Console::flush() { out_.flush(); }

std::optional<std::string> Console::read_line(std::string_view prompt) {
  bool cut = false;
  std::optional<std::string> line = read_bounded_line(prompt, cut);
  line_was_cut_ = line && cut;
  return line;
}

std::optional<std::string> Console::read_bounded_line(std::string_view prompt, bool& cut) {
  out_ << prompt;
  out_.flush();
  std::streambuf* in = in_.rdbuf();
  std::string line;
  std::size_t dropped = 0;
  bool ended = false;  // by "\n", not by the end of the input
  for (int c = in->sbumpc(); c != std::char_traits<char>::eof(); c = in->sbumpc()) {
    if (c == '\n') {
      ended = true;
      break;
    }
    if (line.size() <= kMaxLineBytes)  // one byte more shows that it was too long
      line += static_cast<char>(c);
    else
      ++dropped;
  }
  if (!ended && line.empty() && dropped == 0) {
    in_.setstate(std::ios::eofbit | std::ios::failbit);
    return std::nullopt;
  }
  // A "\r" belongs to the line end only when "\n" follows it.
  if (ended && dropped == 0 && !line.empty() && line.back() == '\r') line.pop_back();
  cut = cut_line(line, kMaxLineBytes);
  return line;
}

bool cut_line(std::string& line, std::size_t max_bytes) {
  if (line.size() <= max_bytes) return false;
  std::size_t keep = max_bytes;
  // Back to the first byte of the character the cut would split.
  for (int i = 0; i < 3 && keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80; ++i)
    --keep;
  line.resize(keep);
  return true;
}

std::string ask(Console& console, std::string_view prompt) {
  std::optional<std::string> line = console.read_line(prompt);
  if (!line) throw EndOfInput{};
  return std::move(*line);
}

namespace {

// The program's standard input and output when both are a terminal: the
// output goes out as on any console, lines come through the line editor.
class TerminalConsole final : public Console {
 public:
  TerminalConsole() : Console(std::cin, std::cout), editor_(stdin, stdout, stderr) {}

  std::optional<std::string> read_bounded_line(std::string_view prompt, bool& cut) override {
    flush();  // everything printed so far stands above the prompt
    std::optional<std::string> line = editor_.read(prompt, completions(), history());
    if (line) cut = cut_line(*line, kMaxLineBytes);
    return line;
  }

  std::optional<std::size_t> width() const override { return editor_.width(); }

 private:
  line_editor::LineEditor editor_;
};

// A terminal that cannot move its cursor (or an unknown one) gets plain reads.
bool can_edit_lines() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

std::unique_ptr<Console> standard_console() {
  if (can_edit_lines()) {
    try {
      return std::make_unique<TerminalConsole>();
    } catch (const std::exception&) {
      // No line editor: the terminal is read like any other input.
    }
  }
  return std::make_unique<Console>(std::cin, std::cout);
}

}  // namespace pelvida::console
