// What the cover record prints: the day's cover notice as a page of HTML,
// to pin up, and the saved lines of some days as a table for a spreadsheet
// (CSV).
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
#include "period_times.h"

namespace pelvida {

// The day's sheet in the record folder: "2026-12-15.html".
std::string sheet_file_name(Date date);

// `text` (printable_text) as the text of an HTML element or attribute value:
// "&", "<", ">", '"' and "'" as character references.
std::string html_text(std::string_view text);

// The day's cover notice for the staff-room board: a page of HTML5 in
// UTF-8, titled "Helyettesítések – 2026. december 15., kedd"; beside the
// title, for a saved day, the save's number and time ("2. változat,
// 10:02"; with the date when saved on another day); under it who is away
// and when ("Hiányzik: KOV egész nap, OLA 4. órától") and which classes
// ("Nincs bent: 11.B 4. óráig"), every one the day names, lessons or not;
// then one row a line in the order given: the period with its time from
// `times` when known ("3. 9:50–10:35"), the classes, the subject by its
// name with the group where it says more than the classes
// (subject_name_of, group_beyond_classes: "testnevelés, fiúk"), the rooms,
// the absent, who took the lesson (substitute_text, the colleagues of a
// held line shortened after three), and for a line new or changed since
// the day's save before "új" or "változott" (and a bar at the row's left)
// above its note; at the foot a line for the deputy head's signature.
// Styles of its own for the screen and for print (A4 upright, 12 pt at
// least; a day of 30 lines fits one page), no script, nothing fetched from
// elsewhere (its own policy forbids it too).
std::string cover_sheet_html(const CoverDay& day, const PeriodTimes& times);

// `text` (printable_text) as one field of the CSV table: a text starting with
// "=", "+", "-" or "@", which a spreadsheet would take for a formula, gets a
// "'" before it; a field holding ";", '"' or a line end is put in quotes,
// each quote doubled.
std::string csv_field(std::string_view text);

// The saved lines of `days` as a table a Hungarian spreadsheet opens: UTF-8
// with a byte-order mark, fields separated by ";", lines ended by CRLF; a
// header row, then one row a line, in the order given: date, period, the
// absent, what became of the lesson (kind_text: "helyettesítés",
// "összevonás", "elmarad", "tartja", "nincs bent"), the colleagues who took
// it as codes only, every one ("CCC, DDD" for a held line; empty for a
// cancelled one and one of classes away), for a cover or a merge whether it
// was qualified ("igen", "nem"), classes, group, the subject's short name
// and its name, rooms, the note. Days without lines give the header alone.
std::string cover_table_csv(std::span<const CoverDay> days);

}  // namespace pelvida

#endif  // PELVIDA_COVER_SHEET_H_
