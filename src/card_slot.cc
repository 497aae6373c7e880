#include "card_slot.h"

#include "util.h"

namespace pelvida {

namespace {

// card_slot() itself, in one place for both ways of calling it.
inline std::optional<CardSlot> slot_of(Export from, std::string_view days, std::string_view day,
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
  return CardSlot{nap_idx, static_cast<int>(ora_idx)};
}

}  // namespace

std::optional<CardSlot> card_slot(Export from, std::string_view days,
                                  std::string_view day, std::string_view period) {
  return slot_of(from, days, day, period);
}

std::optional<CardSlot> card_slot(Export from, const xml::Element& card) {
  std::string_view days = card.attr("days");
  return slot_of(from, days, days.empty() ? card.attr("day") : std::string_view(),
                 card.attr("period"));
}

}  // namespace pelvida
