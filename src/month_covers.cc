/*
 * Turns the cover lines logged earlier in a date's month into one count per teacher, read from the
 * log and summed by count_covers.
 */
#include "month_covers.h"

#include <optional>
#include <variant>

#include "cover_log.h"

namespace pelvida {

std::vector<int> count_covers(std::span<const CoverDay> days, const Timetables& timetables) {
  std::vector<int> covers(timetables.size(), 0);
  for (const CoverDay& day : days)
    for (const CoverLine& line : day.lines) {
      if (!counts_as_cover(line)) continue;
      const std::size_t place = timetables.place_of(line.substitute);
      // Drops a place outside the timetables, which would write past the end.
      if (place < covers.size()) ++covers[place];
    }
  return covers;
}

std::vector<int> month_covers_before(const std::string& record_folder,
                                     const Timetables& timetables, Date date) {
  const Date first = first_day_of(month_of(date));
  // On the 1st the range would run backwards, 2026-12-01 to 2026-11-30.
  if (!(first < date)) return {};
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(record_folder);
  const cover_log::Log* log = std::get_if<cover_log::Log>(&opened);
  if (log == nullptr || !log->exists()) return {};
  cover_log::Read<std::vector<CoverDay>> days = log->read_days(first, add_days(date, -1));
  const std::vector<CoverDay>* read = std::get_if<std::vector<CoverDay>>(&days);
  // No days gives an empty vector, but days without covers give a zero per teacher.
  if (read == nullptr || read->empty()) return {};
  return count_covers(*read, timetables);
}

}  // namespace pelvida
