// The standard console on POSIX systems: a terminal gets the line editor.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

#include <unistd.h>

#include "platform/console.h"
#include "platform/line_editor.h"

namespace pelvida::console {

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

void prepare_standard_streams() {}

void write_standard_output(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
}

void write_standard_error(std::string_view text) {
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cerr.flush();
}

std::string_view typing_help() {
  return "Terminálon a beírt sor szerkeszthető (nyilak, Home, End, Backspace),\n"
         "a Tab kiegészíti a tanárkódokat és az időpontokat, a felfelé nyíl\n"
         "pedig visszahozza az ugyanott korábban beírt sorokat. Üres sorban a\n"
         "Ctrl+D ugyanúgy kilép, mint a 0.\n";
}

void pause_before_exit_if_own_window(Console&) {}

}  // namespace pelvida::console
