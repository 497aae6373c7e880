// The console the dialogue runs on: buffered output, and one line read after
// a prompt. On a terminal, lines are read through a line editor (editing,
// history of the run, Tab completion of the words the program offers).
#ifndef PELVIDA_PLATFORM_CONSOLE_H_
#define PELVIDA_PLATFORM_CONSOLE_H_

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::console {

// Thrown by ask() when no further line can be read; ends the run.
struct EndOfInput {};

// The most one line keeps, in bytes; far more than any answer needs. A longer
// line keeps its start, cut before the character that would pass this, and
// the rest is read and dropped, so memory stays small whatever comes in.
inline constexpr std::size_t kMaxLineBytes = 4096;

class Console {
 public:
  // Reads lines from `in` and writes to `out`. Both must outlive the console.
  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Buffered output; flushed before every read and by flush().
  std::ostream& out() { return out_; }
  void flush();

  // Prints `prompt` without a line end and reads one line. The line comes
  // without its line end ("\n", or "\r\n"); nothing else is trimmed, and a
  // last line without "\n" still counts. A line longer than kMaxLineBytes
  // comes cut (see line_was_cut()). nullopt at the end of input.
  std::optional<std::string> read_line(std::string_view prompt);

  // Whether the line read last was longer than kMaxLineBytes and so comes
  // cut. Every prompt takes a cut line for an invalid entry.
  bool line_was_cut() const { return line_was_cut_; }

  // The width, in columns, of the terminal the output goes to, asked anew
  // each time (it may be resized); nullopt unless the console reads through
  // the line editor and the terminal tells its width. Output that is piped
  // or redirected has no width.
  virtual std::optional<std::size_t> width() const { return std::nullopt; }

  // The words Tab may complete, in the order they are offered, from the next
  // read on; an empty list offers none. Only a console with a line editor
  // uses them: what is read is never changed by them.
  void set_completions(std::vector<std::string> words) { completions_ = std::move(words); }
  const std::vector<std::string>& completions() const { return completions_; }

  // Which history Up recalls from the next read on: each kind of prompt has
  // its own, so that a code prompt never brings back a menu choice; "" is
  // the main menu's. Only a console with a line editor keeps histories.
  void set_history(std::string kind) { history_ = std::move(kind); }
  const std::string& history() const { return history_; }

 protected:
  // Reads one line after `prompt`, as read_line() describes, keeping at most
  // kMaxLineBytes bytes of it and setting `cut` when it held more.
  virtual std::optional<std::string> read_bounded_line(std::string_view prompt, bool& cut);

 private:
  std::istream& in_;
  std::ostream& out_;
  std::vector<std::string> completions_;
  std::string history_;
  bool line_was_cut_ = false;
};

// `line` cut to at most `max_bytes` bytes without splitting a UTF-8
// character; true when something was cut off.
bool cut_line(std::string& line, std::size_t max_bytes);

// Offers `words` for completion, and the history of the kind `history`, for
// as long as it lives; then none, and the history "".
class OfferedCompletions {
 public:
  OfferedCompletions(Console& console, std::vector<std::string> words,
                     std::string history = {})
      : console_(console) {
    console_.set_completions(std::move(words));
    console_.set_history(std::move(history));
  }
  ~OfferedCompletions() {
    console_.set_completions({});
    console_.set_history({});
  }
  OfferedCompletions(const OfferedCompletions&) = delete;
  OfferedCompletions& operator=(const OfferedCompletions&) = delete;

 private:
  Console& console_;
};

// read_line() for the dialogue: throws EndOfInput at the end of input.
std::string ask(Console& console, std::string_view prompt);

// Readies the program's standard streams; called in main after
// std::ios::sync_with_stdio(false), before anything is read or written. On Windows, pipes and files then carry the same
// bytes as elsewhere (binary mode: no "\r\n" made of "\n", no end at a
// Ctrl-Z byte), and a console window is read and written as Unicode through
// std::cin, std::cout and std::cerr, whatever its code page. Elsewhere it does
// nothing.
void prepare_standard_streams();

// Writes `text` (UTF-8) to standard output, or standard error, at once and
// whole: what the program says instead of a run (--help, --version, a wrong
// command line). On Windows a console window shows it through WriteConsoleW,
// as Unicode whatever the window's code page, and a pipe or file gets the
// bytes; elsewhere the bytes. Call prepare_standard_streams() first.
void write_standard_output(std::string_view text);
void write_standard_error(std::string_view text);

// Hungarian lines for the usage text on how typing at this platform's
// console works: editing, history, completion, and how to end the input. On
// a terminal (POSIX): the line editor, with Tab completion and Ctrl-D; in a
// Windows console window: the window's own editing and history (arrow keys,
// F7), no Tab completion, Ctrl-Z then Enter. Each line ends in a line end
// and is at most 79 columns wide.
std::string_view typing_help();

// The console of the program's standard input and output. When both are
// terminals (and the terminal is not a dumb one) it reads through the line
// editor; otherwise it reads and writes like Console(std::cin, std::cout).
// On Windows it reads and writes like Console(std::cin, std::cout) after
// prepare_standard_streams(), with the console window's own line editing and
// history, and knows the window's width.
std::unique_ptr<Console> standard_console();

// For a run that ends with a report: when `console` is the standard console
// of a console window that only this program uses (a double click on Windows
// opened it), says that Enter closes the window and waits for a line, so
// that the report stays readable. Does nothing anywhere else.
void pause_before_exit_if_own_window(Console& console);

}  // namespace pelvida::console

#endif  // PELVIDA_PLATFORM_CONSOLE_H_
