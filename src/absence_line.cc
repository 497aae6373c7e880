#include "absence_line.h"

#include <algorithm>
#include <optional>

#include "teacher_lookup.h"
#include "util.h"

namespace pelvida {

namespace {

// The report of a word that names no teacher, as the searches word it.
AwayProblem unknown_code(std::string_view word) { return {unknown_teacher_reason(word)}; }

// Adds `entry` to `entries` unless it is there already with the same
// periods; a problem when it is there with others.
template <typename Entry, typename SameOne>
std::optional<AwayProblem> add_once(std::vector<Entry>& entries, Entry entry, SameOne same_one,
                                    std::string_view shown) {
  const auto found = std::find_if(entries.begin(), entries.end(), same_one);
  if (found == entries.end()) {
    entries.push_back(entry);
    return std::nullopt;
  }
  if (found->periods == entry.periods) return std::nullopt;
  return AwayProblem{printable_text(shown) + " kétszer szerepel, más-más órákkal."};
}

}  // namespace

std::variant<TypedAway, AwayProblem> read_away_line(const Tables& tables, const CoverIndex& index,
                                                   std::string_view upper_line, bool cut) {
  TypedAway away;
  if (!cut)
    if (const std::string* whole = find_teacher(tables.timetables, tables.teacher_lookup, upper_line)) {
      away.teachers.push_back(
          {static_cast<std::uint32_t>(tables.timetables.place_of(*whole)), PeriodRange{}});
      return away;
    }
  // The words, each a teacher or a class with its range once its range (or
  // the next name) is read.
  struct Named {
    std::optional<std::uint32_t> teacher;
    CoverIndex::TextKey class_key = CoverIndex::kNoText;
    std::string_view word;
    PeriodRange periods;
    bool ranged = false;
  };
  std::optional<Named> pending;
  auto settle = [&]() -> std::optional<AwayProblem> {
    if (!pending) return std::nullopt;
    const Named named = *std::exchange(pending, std::nullopt);
    if (named.teacher)
      return add_once(away.teachers, Absence{*named.teacher, named.periods},
                      [&](const Absence& a) { return a.teacher == *named.teacher; }, named.word);
    return add_once(away.classes, ClassAway{named.class_key, named.periods},
                    [&](const ClassAway& c) { return c.class_key == named.class_key; },
                    index.class_text(named.class_key));
  };
  const std::vector<std::string_view> words = split_at(upper_line, ' ');
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // Of a cut line, the word the cut fell into names nothing.
    if (cut && i + 1 == words.size()) return unknown_code(word);
    if (const std::string* key = find_teacher(tables.timetables, tables.teacher_lookup, word)) {
      if (auto problem = settle()) return *problem;
      pending = Named{static_cast<std::uint32_t>(tables.timetables.place_of(*key)),
                      CoverIndex::kNoText, word, PeriodRange{}, false};
      continue;
    }
    if (const CoverIndex::TextKey class_key = index.class_key_in_any_case(word);
        class_key != CoverIndex::kNoText) {
      if (auto problem = settle()) return *problem;
      pending = Named{std::nullopt, class_key, word, PeriodRange{}, false};
      continue;
    }
    if (looks_like_period_range(word)) {
      const std::optional<PeriodRange> range = read_period_range(word);
      if (!range)
        return AwayProblem{"Hibás óratartomány: " + printable_text(word) +
                           " (így: 4-, -3, 2-5 vagy 5; az órák 1-9)."};
      if (!pending || pending->ranged)
        return AwayProblem{"Az óratartomány (" + printable_text(word) +
                           ") elé egy tanár kódja vagy egy osztály neve kell."};
      pending->periods = *range;
      pending->ranged = true;
      continue;
    }
    return unknown_code(word);
  }
  if (auto problem = settle()) return *problem;
  return away;
}

}  // namespace pelvida
