// The console the dialogue runs on: buffered output, and one line read after
// a prompt.
#ifndef PELVIDA_PLATFORM_CONSOLE_H_
#define PELVIDA_PLATFORM_CONSOLE_H_

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace pelvida {

// Thrown by ask() when no further line can be read; ends the run.
struct EndOfInput {};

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
  // last line without "\n" still counts. nullopt at the end of input.
  virtual std::optional<std::string> read_line(std::string_view prompt);

 private:
  std::istream& in_;
  std::ostream& out_;
};

// read_line() for the dialogue: throws EndOfInput at the end of input.
std::string ask(Console& console, std::string_view prompt);

}  // namespace pelvida

#endif  // PELVIDA_PLATFORM_CONSOLE_H_
