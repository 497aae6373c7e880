#include "cover_sheet.h"

#include <optional>

#include "util.h"

namespace pelvida {
namespace {

// The page's styles: a plain table on screen, and on paper one A4 page
// read from two metres, 12 pt at least, that holds 30 lines of a day each
// on a row of one line mostly: the columns have widths of their own, made
// for the widest texts a day usually has, so that a long text wraps in its
// cell and never widens the table. Arial where there is one; elsewhere a
// condensed face of a font of the system (DejaVu Sans on Linux), whose
// widths come near Arial's. The header repeats on any further page and no
// row is split.
constexpr std::string_view kStyle = R"css(
@page { size: A4 portrait; margin: 10mm 8mm 8mm; }
body { font-family: Arial, Helvetica, "Liberation Sans", "DejaVu Sans", sans-serif;
       font-stretch: condensed; font-size: 13pt; line-height: 1.1; color: #000;
       background: #fff; margin: 1.5em; }
header { display: flex; flex-wrap: wrap; justify-content: space-between; align-items: baseline;
         column-gap: 1em; }
h1 { font-size: 17pt; margin: 0; white-space: nowrap; }
p { margin: 0; }
p.revision { font-size: 13pt; font-weight: bold; white-space: nowrap; margin-left: auto; }
p.away { margin-top: 2pt; }
table { width: 100%; border-collapse: collapse; margin-top: 4pt; table-layout: fixed; }
col.period { width: 16%; }
col.classes { width: 11.2%; }
col.subject { width: 23.5%; }
col.rooms { width: 7.6%; }
col.absent { width: 9.8%; }
col.substitute { width: 17.4%; }
col.note { width: 14.5%; }
th, td { border: 1px solid #000; padding: 0.5pt 2pt; text-align: left; vertical-align: top;
         overflow-wrap: anywhere; }
th { background: #e6e6e6; overflow-wrap: normal; }
tr.cancelled td.substitute, strong { font-weight: bold; }
tr.new td:first-child, tr.changed td:first-child { border-left: 3pt solid #000; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
p.none { margin-top: 8pt; }
div.signature { margin: 14pt 0 0 auto; width: 18em; border-top: 1px solid #000;
                padding-top: 2pt; text-align: center; break-inside: avoid; }
@media print {
  body { margin: 0; font-size: 12pt; }
  h1 { font-size: 16pt; }
  p.revision { font-size: 12pt; }
  th { background: none; }
}
)css";

// How many colleagues of a held line the sheet names, as the screen does.
constexpr std::size_t kHoldersShown = 3;

// The line's period, and its time when known: "3. 9:50–10:35".
std::string period_cell(const CoverLine& line, const PeriodTimes& times) {
  std::string text = std::to_string(line.period) + ".";
  if (line.period >= 1 && line.period <= kPeriods)
    if (const std::optional<PeriodTime>& time = times[static_cast<std::size_t>(line.period - 1)])
      text += " " + period_time_text(*time);
  return text;
}

// The line's subject, and its group where it says more than the classes:
// "testnevelés, fiúk".
std::string subject_cell(const CoverLine& line) {
  const std::string group = group_beyond_classes(line);
  return subject_name_of(line) + (group.empty() ? "" : ", " + group);
}

// "Hiányzik: KOV egész nap, OLA 4. órától" as a paragraph; nothing for an
// empty list.
template <typename Away>
std::string away_paragraph(std::string_view label, std::span<const Away> list) {
  if (list.empty()) return "";
  std::string text;
  for (const Away& away : list) (text += text.empty() ? "" : ", ") += away_text(away);
  return "<p class=\"away\"><strong>" + std::string(label) + "</strong> " + html_text(text) +
         "</p>\n";
}

// The row's class: a cancelled line's substitute stands out, and a line
// new or changed since the day's save before has a bar at its left.
std::string row_start(const CoverLine& line) {
  std::string classes;
  if (line.kind == CoverLine::Kind::kCancelled) classes = "cancelled";
  if (line.mark == CoverLine::Mark::kNew) classes += classes.empty() ? "new" : " new";
  if (line.mark == CoverLine::Mark::kChanged) classes += classes.empty() ? "changed" : " changed";
  return classes.empty() ? "<tr>" : "<tr class=\"" + classes + "\">";
}

std::string_view mark_text(CoverLine::Mark mark) {
  switch (mark) {
    case CoverLine::Mark::kNew: return "új";
    case CoverLine::Mark::kChanged: return "változott";
    case CoverLine::Mark::kSame: break;
  }
  return "";
}

}  // namespace

std::string sheet_file_name(Date date) { return date_text(date) + ".html"; }

std::string html_text(std::string_view text) {
  const std::string shown = printable_text(text);
  std::string escaped;
  escaped.reserve(shown.size());
  for (char c : shown) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string cover_sheet_html(const CoverDay& day, const PeriodTimes& times) {
  const std::string title = "Helyettesítések – " + long_date_text(day.date);
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Even a text that slipped through escaping could run or fetch nothing.
  page +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n";
  page += "<title>" + title + "</title>\n<style>" + std::string(kStyle) + "</style>\n";
  page += "</head>\n<body>\n<header><h1>" + title + "</h1>";
  // Which save the sheet shows, and when, so that a sheet printed later is
  // told apart from the morning's: "2. változat, 10:02", with the date of a
  // save made on another day.
  if (day.revision > 0) {
    page += "<p class=\"revision\">" + std::to_string(day.revision) + ". változat";
    if (day.saved_at.size() >= 16) {
      const bool that_day = day.saved_at.starts_with(date_text(day.date));
      page += ", " + html_text(day.saved_at.substr(that_day ? 11 : 0, that_day ? 5 : 16));
    }
    page += "</p>";
  }
  page += "</header>\n";
  page += away_paragraph("Hiányzik:", std::span<const AwayTeacher>(day.away));
  page += away_paragraph("Nincs bent:", std::span<const AwayClass>(day.classes_away));
  if (day.lines.empty()) {
    page += "<p class=\"none\">Erre a napra nincs helyettesítés.</p>\n";
  } else {
    page +=
        "<table>\n<colgroup><col class=\"period\"><col class=\"classes\"><col class=\"subject\">"
        "<col class=\"rooms\"><col class=\"absent\"><col class=\"substitute\"><col class=\"note\">"
        "</colgroup>\n<thead><tr><th>Óra</th><th>Osztály</th><th>Tárgy</th><th>Terem</th>"
        "<th>Hiányzó</th><th>Helyettes</th><th>Megjegy&shy;zés</th></tr></thead>\n<tbody>\n";
    for (const CoverLine& line : day.lines) {
      page += row_start(line);
      page += "<td class=\"period\">" + html_text(period_cell(line, times)) + "</td>";
      page += "<td>" + html_text(line.classes) + "</td>";
      page += "<td>" + html_text(subject_cell(line)) + "</td>";
      page += "<td>" + html_text(line.rooms) + "</td>";
      page += "<td>" + html_text(absent_text(line)) + "</td>";
      page += "<td class=\"substitute\">" + html_text(substitute_text(line, kHoldersShown)) +
              "</td>";
      // The mark first, that it be seen, on a line of its own: "új",
      // "változott", then the note.
      const std::string_view mark = mark_text(line.mark);
      page += "<td>";
      if (!mark.empty()) page += "<strong>" + std::string(mark) + "</strong>";
      if (!mark.empty() && !line.note.empty()) page += "<br>";
      page += html_text(line.note) + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n";
  }
  page += "<div class=\"signature\">igazgatóhelyettes</div>\n";
  page += "</body>\n</html>\n";
  return page;
}

std::string csv_field(std::string_view text) {
  std::string field = printable_text(text);
  if (!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos)
    field.insert(0, 1, '\'');
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted += '"';
}

std::string cover_table_csv(std::span<const CoverDay> days) {
  std::string table = "\xEF\xBB\xBF";
  auto add_row = [&](std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) table += ';';
      first = false;
      table += field;
    }
    table += "\r\n";
  };
  add_row({"Dátum", "Óra", "Hiányzó", "Mód", "Helyettes", "Szakszerű", "Osztály", "Csoport",
           "Tárgy", "Tárgy neve", "Terem", "Megjegyzés"});
  for (const CoverDay& day : days)
    for (const CoverLine& line : day.lines) {
      const bool taken =
          line.kind == CoverLine::Kind::kCover || line.kind == CoverLine::Kind::kMerged;
      const std::string colleagues = line.kind == CoverLine::Kind::kHeldByColleague
                                         ? comma_joined(line.holders)
                                     : taken ? line.substitute
                                             : std::string();
      add_row({date_text(day.date), std::to_string(line.period), csv_field(absent_text(line)),
               std::string(kind_text(line.kind)), csv_field(colleagues),
               !taken ? "" : line.qualified ? "igen" : "nem", csv_field(line.classes),
               csv_field(group_of(line)), csv_field(line.subject),
               csv_field(subject_name_of(line)), csv_field(line.rooms), csv_field(line.note)});
    }
  return table;
}

}  // namespace pelvida
