/*
 * Streams codes to the console while tracking the display column, so a line break is decided
 * before a code is written and nothing is buffered. The constructor writes the lead and sets the
 * starting column; each add() then relies on the column and first-code flag left by the call
 * before. The two print functions build such lists only after a line end, because the column count
 * assumes a line start.
 */
#include "code_list.h"

#include <algorithm>
#include <ostream>

#include "platform/unicode.h"

namespace pelvida {

CodeList::CodeList(console::Console& console, std::string separator, Separator placement,
                   std::string_view lead, std::string indent)
    : console_(console),
      width_(console.width()),
      separator_(std::move(separator)),
      placement_(placement),
      indent_(std::move(indent)) {
  separator_at_line_end_ = separator_;
  // ", " becomes "," and " " becomes empty, so a line broken in kBetween ends without a trailing
  // space.
  while (!separator_at_line_end_.empty() && separator_at_line_end_.back() == ' ')
    separator_at_line_end_.pop_back();
  console_.out() << lead;
  column_ = unicode::display_width(lead);
}

void CodeList::add(std::string_view code) {
  std::ostream& out = console_.out();
  // The column is left stale here, which is harmless because the width is fixed at construction.
  if (!width_) {  // no right edge: nothing to measure
    if (placement_ == Separator::kAfterEach) {
      out << code << separator_;
    } else {
      if (!first_) out << separator_;
      out << code;
    }
    first_ = false;
    return;
  }
  const std::size_t code_width = unicode::display_width(code);
  if (placement_ == Separator::kAfterEach) {
    const std::size_t item = code_width + unicode::display_width(separator_);
    // The first code stays beside the lead even when it is too wide; breaking there would leave a
    // line with no code.
    if (width_ && !first_ && column_ > 0 && column_ + item > *width_) {
      out << "\n" << indent_;
      column_ = unicode::display_width(indent_);
    }
    out << code << separator_;
    column_ += item;
    first_ = false;
    return;
  }
  // kBetween: room is kept for the comma that may follow the code.
  const std::size_t at_end = unicode::display_width(separator_at_line_end_);
  if (!first_) {
    const std::size_t between = unicode::display_width(separator_);
    // At width 9, DEF after ABC needs 3 + 2 + 3 + 1 = 9 and stays; the last 1 is the comma a later
    // break would write.
    if (width_ && column_ + between + code_width + at_end > *width_) {
      out << separator_at_line_end_ << "\n" << indent_;
      column_ = unicode::display_width(indent_);
    } else {
      out << separator_;
      column_ += between;
    }
  }
  first_ = false;
  out << code;
  column_ += code_width;
}

bool print_week_lists(console::Console& console, std::string_view header,
                      const std::vector<std::string>& labels,
                      const std::vector<std::vector<std::string_view>>& by_week,
                      const std::string& separator) {
  auto has_codes = [](const std::vector<std::string_view>& codes) { return !codes.empty(); };
  // Checked before any output, so a false return leaves the console untouched.
  if (std::none_of(by_week.begin(), by_week.end(), has_codes)) return false;
  console.out() << header;
  for (std::size_t week = 0; week < by_week.size(); ++week) {
    if (by_week[week].empty()) continue;
    console.out() << "\n";
    // A new list for each week restarts the column count after the line end. Labels are taken by
    // week index, so `labels` must be at least as long as `by_week`.
    CodeList codes(console, separator, CodeList::Separator::kAfterEach, labels[week] + ": ");
    for (std::string_view code : by_week[week]) codes.add(code);
  }
  return true;
}

void print_left_out(console::Console& console, const std::vector<std::string>& teachers) {
  console.out() << "\n" << std::string(29, '-') << "\nAkiket nem vettem figyelembe:\n";
  {
    CodeList left_out(console, ", ", CodeList::Separator::kBetween);
    for (std::string_view code : teachers) left_out.add(code);
  }
  console.out() << "\n";
}

}  // namespace pelvida
