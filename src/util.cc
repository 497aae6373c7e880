#include "util.h"

namespace pelvida {

std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for_each_piece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

}  // namespace pelvida
