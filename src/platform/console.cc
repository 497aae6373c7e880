#include "platform/console.h"

#include <istream>
#include <ostream>
#include <string_view>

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

}  // namespace pelvida
