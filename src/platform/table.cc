#include "platform/table.h"

#include <algorithm>

#include "platform/unicode.h"

namespace pelvida {

std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows) {
  std::size_t columns = header.size();
  for (const auto& row : rows) columns = std::max(columns, row.size());

  std::vector<std::size_t> widths(columns, 0);
  auto measure = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], unicode::display_width(row[c]));
  };
  measure(header);
  for (const auto& row : rows) measure(row);

  std::string rule = "+";
  for (std::size_t width : widths) rule += std::string(width + 2, '-') + "+";

  std::string out = rule;
  auto add_row = [&](const std::vector<std::string>& row) {
    out += "\n|";
    for (std::size_t c = 0; c < columns; ++c) {
      static const std::string kEmpty;
      const std::string& text = c < row.size() ? row[c] : kEmpty;
      std::size_t spare = widths[c] + 2 - unicode::display_width(text);
      std::size_t left = spare / 2;
      out += std::string(left, ' ') + text + std::string(spare - left, ' ') + "|";
    }
    out += "\n" + rule;
  };
  add_row(header);
  for (const auto& row : rows) add_row(row);
  return out;
}

}  // namespace pelvida
