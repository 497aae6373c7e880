#include "cover_sheet.h"

#include "util.h"

namespace pelvida {
namespace {

// The page's styles: a plain table on screen, and on paper one A4 page of
// about 40 rows, the header repeated on any further page and no row split.
constexpr std::string_view kStyle = R"css(
@page { size: A4 portrait; margin: 12mm; }
body { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; color: #000;
       background: #fff; margin: 1.5em; }
h1 { font-size: 16pt; margin: 0 0 10pt; }
table { width: 100%; border-collapse: collapse; }
th, td { border: 1px solid #000; padding: 3pt 5pt; text-align: left; vertical-align: top;
         overflow-wrap: anywhere; }
th { background: #e6e6e6; }
td.period { text-align: right; white-space: nowrap; }
tr.cancelled td.substitute { font-weight: bold; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
p { margin: 8pt 0 0; }
p.saved { font-size: 8pt; color: #444; }
@media print {
  body { margin: 0; font-size: 10pt; }
  h1 { font-size: 14pt; }
  th { background: none; }
}
)css";

}  // namespace

std::string sheet_file_name(Date date) { return date_text(date) + ".html"; }

std::string month_table_file_name(YearMonth month) { return month_text(month) + ".csv"; }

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

std::string cover_sheet_html(const CoverDay& day) {
  const std::string title = "Helyettesítések – " + long_date_text(day.date);
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Even a text that slipped through escaping could run or fetch nothing.
  page +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n";
  page += "<title>" + title + "</title>\n<style>" + std::string(kStyle) + "</style>\n";
  page += "</head>\n<body>\n<h1>" + title + "</h1>\n";
  if (day.lines.empty()) {
    page += "<p>Erre a napra nincs helyettesítés.</p>\n";
  } else {
    page +=
        "<table>\n<thead><tr><th>Óra</th><th>Osztály</th><th>Csoport, tárgy</th><th>Terem</th>"
        "<th>Hiányzó</th><th>Helyettes</th></tr></thead>\n<tbody>\n";
    for (const CoverLine& line : day.lines) {
      page += line.kind == CoverLine::Kind::kCancelled ? "<tr class=\"cancelled\">" : "<tr>";
      page += "<td class=\"period\">" + std::to_string(line.period) + ".</td>";
      page += "<td>" + html_text(line.classes) + "</td>";
      page += "<td>" + html_text(line.cell) + "</td>";
      page += "<td>" + html_text(line.rooms) + "</td>";
      page += "<td>" + html_text(absent_text(line)) + "</td>";
      page += "<td class=\"substitute\">" + html_text(substitute_text(line)) + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n";
  }
  if (!day.saved_at.empty())
    page += "<p class=\"saved\">Mentve: " + html_text(day.saved_at) + "</p>\n";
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

std::string cover_month_csv(std::span<const CoverDay> days) {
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
  add_row({"Dátum", "Óra", "Hiányzó", "Helyettes", "Osztály", "Tárgy", "Csoport, tárgy", "Terem",
           "Szakszerű"});
  for (const CoverDay& day : days)
    for (const CoverLine& line : day.lines)
      add_row({date_text(day.date), std::to_string(line.period), csv_field(absent_text(line)),
               csv_field(substitute_text(line)), csv_field(line.classes), csv_field(line.subject),
               csv_field(line.cell), csv_field(line.rooms),
               line.kind != CoverLine::Kind::kCover ? "" : line.qualified ? "igen" : "nem"});
  return table;
}

}  // namespace pelvida
