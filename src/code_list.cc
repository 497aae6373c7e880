#include "code_list.h"

#include <ostream>

#include "platform/unicode.h"

namespace pelvida {

CodeList::CodeList(console::Console& console, std::string separator, Separator placement)
    : console_(console),
      width_(console.width()),
      separator_(std::move(separator)),
      placement_(placement) {
  separator_at_line_end_ = separator_;
  while (!separator_at_line_end_.empty() && separator_at_line_end_.back() == ' ')
    separator_at_line_end_.pop_back();
}

void CodeList::add(std::string_view code) {
  std::ostream& out = console_.out();
  const std::size_t code_width = unicode::display_width(code);
  if (placement_ == Separator::kAfterEach) {
    const std::size_t item = code_width + unicode::display_width(separator_);
    if (width_ && column_ > 0 && column_ + item > *width_) {
      out << "\n";
      column_ = 0;
    }
    out << code << separator_;
    column_ += item;
    return;
  }
  // kBetween: room is kept for the comma that may follow the code.
  const std::size_t at_end = unicode::display_width(separator_at_line_end_);
  if (!first_) {
    const std::size_t between = unicode::display_width(separator_);
    if (width_ && column_ + between + code_width + at_end > *width_) {
      out << separator_at_line_end_ << "\n";
      column_ = 0;
    } else {
      out << separator_;
      column_ += between;
    }
  }
  first_ = false;
  out << code;
  column_ += code_width;
}

}  // namespace pelvida
