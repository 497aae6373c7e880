// Plain-text tables: a ruled grid with the texts centred in their columns.
#ifndef PELVIDA_PLATFORM_TABLE_H_
#define PELVIDA_PLATFORM_TABLE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::table {

// Lays out `header` and `rows` as a grid of "+", "-" and "|" with a rule
// between all rows (the header included) and all columns. A text may hold
// several lines, separated by "\n"; a row is as high as its tallest cell,
// and the lines of a cell are centred in its height (an odd spare line going
// below). Each column is as wide as its widest line (in display columns, so
// accented letters count one and wide characters two) plus one space on each
// side; every line is centred, an odd spare column going to the right. Rows
// shorter than the widest are padded with empty cells. Lines are joined by
// "\n", with no line end after the last.
//
// When the grid would be wider than `max_width` columns, the widest columns
// are narrowed until it fits, none below its longest word while that can be
// kept (and none below its widest character), and the lines that no longer
// fit are wrapped onto several lines of their cell (wrap_text). Without
// `max_width`, or when the grid fits, nothing is wrapped.
std::string render(const std::vector<std::string>& header,
                   const std::vector<std::vector<std::string>>& rows,
                   std::optional<std::size_t> max_width = std::nullopt);

// The lines of `text` in a column `width` display columns wide: the text
// itself when it fits; otherwise its words (the pieces between spaces), as
// many to a line as fit, joined by one space, and a word wider than the
// column cut into pieces of at most `width` columns (at least one character
// each, a combining mark staying with its letter). At least one line.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width);

}  // namespace pelvida::table

#endif  // PELVIDA_PLATFORM_TABLE_H_
