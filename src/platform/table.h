// Plain-text tables: a ruled grid with the texts centred in their columns.
#ifndef PELVIDA_PLATFORM_TABLE_H_
#define PELVIDA_PLATFORM_TABLE_H_

#include <string>
#include <vector>

namespace pelvida {

// Lays out `header` and `rows` as a grid of "+", "-" and "|" with a rule
// between all rows (the header included) and all columns. Each column is as
// wide as its widest text (in display columns, so accented letters count one
// and wide characters two) plus one space on each side; every text is
// centred, an odd spare column going to the right. Rows shorter than the
// widest are padded with empty cells. Lines are joined by "\n", with no line
// end after the last.
std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows);

}  // namespace pelvida

#endif  // PELVIDA_PLATFORM_TABLE_H_
