#include "platform/console.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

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

}  // namespace pelvida::console
