/*
 * Keeps each card's first room in a flat table and any later ones in one shared list, which add()
 * leaves ordered by card only when cards arrive in order.
 */
#include "card_rooms.h"

#include <algorithm>

namespace pelvida {

void CardRooms::add(std::uint32_t card, std::uint32_t room) {
  if (card >= first_.size()) return;
  if (first_[card] == kNone) {
    first_[card] = room;
  } else {
    more_.emplace_back(card, room);
  }
}

std::vector<std::uint32_t> CardRooms::of(std::uint32_t card) const {
  std::vector<std::uint32_t> rooms;
  if (card >= first_.size() || first_[card] == kNone) return rooms;
  rooms.push_back(first_[card]);
  // Room 0 is the lowest, so the search finds the card's first pair even when its rooms are
  // unsorted, as 3, 0.
  auto after = std::lower_bound(more_.begin(), more_.end(), std::pair{card, std::uint32_t{0}});
  for (; after != more_.end() && after->first == card; ++after) rooms.push_back(after->second);
  return rooms;
}

}  // namespace pelvida
