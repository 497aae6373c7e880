#include "platform/table.h"

#include <algorithm>

#include "platform/unicode.h"

namespace pelvida::table {
namespace {

// The lines of a cell's text, which "\n" separates.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The narrowest a column can be without wrapping inside words, and without
// breaking a character.
struct Floors {
  std::size_t word = 1;
  std::size_t character = 1;
};

void measure_floors(std::string_view text, Floors& floors) {
  for (std::string_view word : words_of(text)) {
    floors.word = std::max(floors.word, unicode::display_width(word));
    for (std::string_view character : unicode::split_chars(word))
      floors.character = std::max(floors.character, unicode::display_width(character));
  }
}

// Narrows `widths` to a total of `budget` where the floors allow: the widest
// columns first, down to a common level, every column kept at its floor.
// False when even the floors exceed the budget (widths then unchanged).
bool narrow(std::vector<std::size_t>& widths, const std::vector<std::size_t>& floors,
            std::size_t budget) {
  auto width_at = [&](std::size_t c, std::size_t level) {
    return std::min(widths[c], std::max(floors[c], level));
  };
  auto total_at = [&](std::size_t level) {
    std::size_t total = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) total += width_at(c, level);
    return total;
  };
  if (total_at(0) > budget) return false;
  // The highest level whose total fits.
  std::size_t low = 0;
  std::size_t high = *std::max_element(widths.begin(), widths.end());
  while (low < high) {
    std::size_t mid = low + (high - low + 1) / 2;
    if (total_at(mid) <= budget) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  std::size_t spare = budget - total_at(low);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    std::size_t narrowed = width_at(c, low);
    // What is left goes, one column each, to the leftmost columns cut to
    // the level.
    if (spare > 0 && narrowed == low && narrowed < widths[c]) {
      ++narrowed;
      --spare;
    }
    widths[c] = narrowed;
  }
  return true;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  if (unicode::display_width(text) <= width) return {std::string(text)};
  std::vector<std::string> lines;
  std::string line;
  std::size_t line_width = 0;
  auto end_line = [&] {
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    line_width = 0;
  };
  for (std::string_view word : words_of(text)) {
    std::size_t word_width = unicode::display_width(word);
    if (word_width <= width) {
      if (line_width > 0 && line_width + 1 + word_width > width) end_line();
      if (line_width > 0) {
        line += ' ';
        ++line_width;
      }
      line += word;
      line_width += word_width;
      continue;
    }
    // Too long for any line: cut into pieces, the last of which starts a
    // line that later words may join.
    end_line();
    for (std::string_view character : unicode::split_chars(word)) {
      std::size_t w = unicode::display_width(character);
      if (line_width > 0 && line_width + w > width) end_line();
      line += character;
      line_width += w;
    }
  }
  end_line();
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string render(const std::vector<std::string>& header,
                   const std::vector<std::vector<std::string>>& rows,
                   std::optional<std::size_t> max_width) {
  std::size_t columns = header.size();
  for (const auto& row : rows) columns = std::max(columns, row.size());

  std::vector<std::size_t> widths(columns, 0);
  std::vector<Floors> floors(columns);
  auto measure = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      for (std::string_view line : lines_of(row[c])) {
        widths[c] = std::max(widths[c], unicode::display_width(line));
        if (max_width) measure_floors(line, floors[c]);
      }
    }
  };
  measure(header);
  for (const auto& row : rows) measure(row);

  // Each column takes its text's width and three more: two spaces and a
  // rule; the first rule takes one.
  std::size_t natural = 1;
  for (std::size_t width : widths) natural += width + 3;
  if (max_width && natural > *max_width && 1 + 3 * columns < *max_width) {
    const std::size_t budget = *max_width - 1 - 3 * columns;
    std::vector<std::size_t> word_floors;
    std::vector<std::size_t> character_floors;
    for (const Floors& f : floors) {
      word_floors.push_back(f.word);
      character_floors.push_back(f.character);
    }
    if (!narrow(widths, word_floors, budget)) narrow(widths, character_floors, budget);
  }

  std::string rule = "+";
  for (std::size_t width : widths) rule += std::string(width + 2, '-') + "+";

  std::string out = rule;
  auto add_row = [&](const std::vector<std::string>& row) {
    static const std::string kEmpty;
    std::vector<std::vector<std::string>> cells(columns);
    std::size_t height = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      for (std::string_view line : lines_of(c < row.size() ? row[c] : kEmpty))
        for (std::string& wrapped : wrap_text(line, widths[c]))
          cells[c].push_back(std::move(wrapped));
      height = std::max(height, cells[c].size());
    }
    for (std::size_t l = 0; l < height; ++l) {
      out += "\n|";
      for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t above = (height - cells[c].size()) / 2;
        const std::string& text =
            l >= above && l - above < cells[c].size() ? cells[c][l - above] : kEmpty;
        std::size_t spare = widths[c] + 2 - unicode::display_width(text);
        std::size_t left = spare / 2;
        out += std::string(left, ' ') + text + std::string(spare - left, ' ') + "|";
      }
    }
    out += "\n" + rule;
  };
  add_row(header);
  for (const auto& row : rows) add_row(row);
  return out;
}

}  // namespace pelvida::table
