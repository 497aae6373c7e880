// Lists of codes in the reports (free teachers, free rooms, the teachers
// left out) written so that, on a terminal, a line breaks between two codes
// rather than inside one.
#ifndef PELVIDA_CODE_LIST_H_
#define PELVIDA_CODE_LIST_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace pelvida {

// Writes codes one after the other to a console whose cursor stands at the
// start of a line. Without a console width the text is exactly the codes
// and separators. With one, a line end comes before a code that, with the
// separator that goes with it, would pass the right edge (never before the
// first code of a line; a code too wide for any line stands alone).
class CodeList {
 public:
  enum class Separator {
    kAfterEach,  // "ABC DEF ": the separator after every code
    kBetween,    // "ABC, DEF": between codes; a broken line keeps its comma
  };

  // `lead` is written first, on the line of the first code ("A: "), and
  // `indent` at the start of every line a break begins.
  CodeList(console::Console& console, std::string separator, Separator placement,
           std::string_view lead = {}, std::string indent = {});

  // Writes `code` and the separator that goes with it.
  void add(std::string_view code);

 private:
  console::Console& console_;
  std::optional<std::size_t> width_;
  std::string separator_;
  std::string separator_at_line_end_;  // kBetween: the separator less trailing spaces
  Separator placement_;
  std::string indent_;
  std::size_t column_ = 0;
  bool first_ = true;
};

// The codes found only in some weeks of an A/B timetable: `header`, then for
// each week whose list in `by_week` is not empty, a line end, its label from
// `labels`, ": " and its codes, each followed by `separator`. Prints nothing,
// and returns false, when every list is empty.
bool print_week_lists(console::Console& console, std::string_view header,
                      const std::vector<std::string>& labels,
                      const std::vector<std::vector<std::string_view>>& by_week,
                      const std::string& separator);

// The footer of the answers that leave out the teacher list in force: an
// empty line, 29 dashes, "Akiket nem vettem figyelembe:" and `teachers`
// joined by ", ", on lines of their own.
void print_left_out(console::Console& console, const std::vector<std::string>& teachers);

}  // namespace pelvida

#endif  // PELVIDA_CODE_LIST_H_
