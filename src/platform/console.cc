#include "platform/console.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

#include <unistd.h>

#include "platform/line_editor.h"

namespace pelvida {

void Console::flush() { out_.flush(); }

std::optional<std::string> Console::read_line(std::string_view prompt) {
  out_ << prompt;
  out_.flush();
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  // A "\r" belongs to the line end only when "\n" follows it.
  if (!in_.eof() && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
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

  std::optional<std::string> read_line(std::string_view prompt) override {
    flush();  // everything printed so far stands above the prompt
    return editor_.read(prompt, completions(), history());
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

}  // namespace pelvida
