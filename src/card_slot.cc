#include "card_slot.h"

#include "util.h"

namespace pelvida {

std::optional<CardSlot> card_slot(Export from, std::string_view days,
                                  std::string_view day, std::string_view period) {
  std::optional<long> nap_idx;
  if (!days.empty()) {
    std::size_t first = days.substr(0, kDays).find('1');
    if (first != std::string_view::npos) nap_idx = static_cast<long>(first);
  } else {
    nap_idx = whole_number(day, kDays - 1);
  }
  if (!nap_idx) return std::nullopt;

  const bool main = from == Export::main;
  std::optional<long> number = whole_number(period, main ? kPeriods : kPeriods - kMorningPeriods);
  if (!number || *number < 1) return std::nullopt;
  long ora_idx = *number - 1 + (main ? 0 : kMorningPeriods);
  return CardSlot{static_cast<int>(*nap_idx), static_cast<int>(ora_idx)};
}

std::optional<CardSlot> card_slot(Export from, const xml::Element& card) {
  auto [days, period] = card.attrs({"days", "period"});
  return card_slot(from, days, days.empty() ? card.attr("day") : std::string_view(), period);
}

}  // namespace pelvida
