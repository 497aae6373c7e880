#include "card_slot.h"

#include <algorithm>

#include "id_keys.h"
#include "util.h"

namespace pelvida {

namespace {

// card_slot() itself, in one place for both ways of calling it.
inline std::optional<SlotIndex> slot_of(Export from, std::string_view days, std::string_view day,
                                        std::string_view period) {
  int nap_idx = -1;
  if (!days.empty()) {
    for (std::size_t i = 0; i < days.size() && i < kDays; ++i) {
      if (days[i] == '1') {
        nap_idx = static_cast<int>(i);
        break;
      }
    }
  } else if (std::optional<long> number = whole_number(day, kDays - 1)) {
    nap_idx = static_cast<int>(*number);
  }
  if (nap_idx < 0) return std::nullopt;

  const bool main = from == Export::main;
  std::optional<long> number = whole_number(period, main ? kPeriods : kPeriods - kMorningPeriods);
  if (!number || *number < 1) return std::nullopt;
  long ora_idx = *number - 1 + (main ? 0 : kMorningPeriods);
  return SlotIndex{nap_idx, static_cast<int>(ora_idx)};
}

}  // namespace

std::optional<SlotIndex> card_slot(Export from, std::string_view days,
                                   std::string_view day, std::string_view period) {
  return slot_of(from, days, day, period);
}

std::optional<SlotIndex> card_slot(Export from, const xml::Element& card) {
  std::string_view days = card.attr("days");
  return slot_of(from, days, days.empty() ? card.attr("day") : std::string_view(),
                 card.attr("period"));
}

namespace {

// Whether some lesson names weeks; most exports' lessons do not, and are then
// not indexed.
bool lessons_name_weeks(const xml::ElementList& lessons_xml) {
  for (const xml::Element& lesson : lessons_xml)
    if (!lesson.attr("weeks").empty()) return true;
  return false;
}

}  // namespace

std::vector<std::string_view> card_weeks_strings(Export from, const xml::ElementList& cards_xml,
                                                 const xml::ElementList& lessons_xml) {
  // Most exports: every card in every week, by weeks strings of one week
  // ("1") or none at all. Nothing is kept for them.
  bool all_own = true;  // every card has weeks of its own
  bool every_week = true;
  for (const xml::Element& card : cards_xml) {
    std::string_view own = card.attr("weeks");
    if (own.empty()) {
      all_own = false;
    } else if (every_week && own.size() > 1 && valid_weeks_string(own)) {
      every_week = false;
    }
  }
  const bool from_lessons = !all_own && lessons_name_weeks(lessons_xml);
  if (every_week && !from_lessons) return {};

  std::vector<std::string_view> weeks_strings;
  weeks_strings.reserve(cards_xml.size());
  for (const xml::Element& card : cards_xml) weeks_strings.push_back(card.attr("weeks"));
  if (!from_lessons) return weeks_strings;

  // The lessons' weeks, by dense keys of their ids.
  const bool last_wins = from == Export::main;
  IdKeys lesson_key(lessons_xml.size());
  std::vector<std::string_view> lesson_weeks_strings;
  for (const xml::Element& lesson : lessons_xml) {
    auto [id, lesson_weeks_string] = lesson.attrs({"id", "weeks"});
    auto [key, added] = lesson_key.insert(id);
    if (added) {
      lesson_weeks_strings.push_back(lesson_weeks_string);
    } else if (last_wins) {
      lesson_weeks_strings[key] = lesson_weeks_string;
    }
  }

  IdKeys::Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < weeks_strings.size(); ++i) {
    if (!weeks_strings[i].empty()) continue;
    if (std::optional<IdKeys::Key> key =
            lesson_key.find_near(cards_xml[i].attr("lessonid"), previous)) {
      weeks_strings[i] = lesson_weeks_strings[*key];
      previous = *key;
    }
  }
  const bool some_weeks =
      std::any_of(weeks_strings.begin(), weeks_strings.end(), [](std::string_view string) {
        return string.size() > 1 && valid_weeks_string(string);
      });
  return some_weeks ? weeks_strings : std::vector<std::string_view>();
}

namespace {

// The weeks a valid weeks string names within its own length, bit i for
// its i-th character; 0 for an invalid string. Every card's string is read
// once or twice while loading, so it is one plain pass over its characters.
WeekMask pattern_of(std::string_view weeks_string) {
  if (weeks_string.size() > static_cast<std::size_t>(kMaxWeeks)) return 0;
  WeekMask pattern = 0;
  for (std::size_t i = 0; i < weeks_string.size(); ++i) {
    if (weeks_string[i] == '1') {
      pattern |= WeekMask{1} << i;
    } else if (weeks_string[i] != '0') {
      return 0;
    }
  }
  return pattern;
}

}  // namespace

bool valid_weeks_string(std::string_view weeks_string) { return pattern_of(weeks_string) != 0; }

WeekMask week_mask(std::string_view weeks_string, int count) {
  const WeekMask pattern = pattern_of(weeks_string);
  if (pattern == 0) return all_weeks(count);
  // The string repeats over the cycle.
  WeekMask mask = 0;
  for (std::size_t start = 0; start < static_cast<std::size_t>(count);
       start += weeks_string.size())
    mask |= pattern << start;
  return mask & all_weeks(count);
}

CardMasks card_masks(const std::vector<std::string_view>& weeks_strings, int count) {
  CardMasks masks{count, {}};
  if (count == 1) return masks;
  masks.of_card.reserve(weeks_strings.size());
  for (std::string_view weeks_string : weeks_strings)
    masks.of_card.push_back(week_mask(weeks_string, count));
  return masks;
}

}  // namespace pelvida
