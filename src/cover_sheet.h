// What the cover record prints: the day's cover notice as a page of HTML,
// to pin up, and a month's saved lines as a table for a spreadsheet (CSV).
// Text in, text out: the callers write the files (file::write_file).
//
// Every text of a record comes from an export or the log and is shown as
// data only: control characters and bytes that are not UTF-8 become
// U+FFFD, the page escapes whatever HTML would read as markup, and the
// table quotes what would split a field and keeps a spreadsheet from
// reading a field as a formula.
#ifndef PELVIDA_COVER_SHEET_H_
#define PELVIDA_COVER_SHEET_H_

#include <span>
#include <string>
#include <string_view>

#include "calendar.h"
#include "cover_record.h"

namespace pelvida {

// The files' names in the record folder: "2026-12-15.html", "2026-12.csv".
std::string sheet_file_name(Date date);
std::string month_table_file_name(YearMonth month);

// `text` (printable_text) as the text of an HTML element or attribute value:
// "&", "<", ">", '"' and "'" as character references.
std::string html_text(std::string_view text);

// The day's cover notice: a page of HTML5 in UTF-8, titled "Helyettesítések
// – 2026. december 15., kedd", with one row a line in the order given:
// period, classes, group and subject, rooms, the absent, the substitute
// (substitute_text). Styles of its own for the screen and for print (A4
// upright; a day of 30 lines fits one page), no script, nothing fetched
// from elsewhere (its own policy forbids it too). The time of the save is
// at the foot when the day has one.
std::string cover_sheet_html(const CoverDay& day);

// `text` (printable_text) as one field of the CSV table: a text starting with
// "=", "+", "-" or "@", which a spreadsheet would take for a formula, gets a
// "'" before it; a field holding ";", '"' or a line end is put in quotes,
// each quote doubled.
std::string csv_field(std::string_view text);

// The saved lines of `days` as a table a Hungarian spreadsheet opens: UTF-8
// with a byte-order mark, fields separated by ";", lines ended by CRLF; a
// header row, then one row a line, in the order given: date, period, the
// absent, the substitute (substitute_text), classes, subject, group and
// subject, rooms, and for a cover whether it was qualified ("igen", "nem").
std::string cover_month_csv(std::span<const CoverDay> days);

}  // namespace pelvida

#endif  // PELVIDA_COVER_SHEET_H_
