// The rooms each card of an export names, kept after loading so that a
// lesson's rooms can be named.
#ifndef PELVIDA_CARD_ROOMS_H_
#define PELVIDA_CARD_ROOMS_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pelvida {

// Of every card of one export, the rooms it names that its export's room
// table holds, each as the room's place in that table, in the order the card
// names them. Most cards name one room: they cost one number each.
class CardRooms {
 public:
  CardRooms() = default;
  // Room for `cards` cards, none of which names a room yet.
  explicit CardRooms(std::size_t cards) : first_(cards, kNone) {}

  // Adds `room` to the rooms of `card`; the cards come in their order (a
  // card's rooms after those of every card before it).
  void add(std::uint32_t card, std::uint32_t room);

  // The rooms of `card`, in the order added; none for a card beyond those
  // the table was made for.
  std::vector<std::uint32_t> of(std::uint32_t card) const;

  // Calls visit(card, room) for every room of every card: card by card, in
  // their order, each card's rooms in the order added. One walk of the
  // table, with no allocation.
  template <typename Visit>
  void for_each(Visit visit) const {
    auto more = more_.begin();
    for (std::uint32_t card = 0; card < first_.size(); ++card) {
      if (first_[card] == kNone) continue;
      visit(card, first_[card]);
      for (; more != more_.end() && more->first == card; ++more) visit(card, more->second);
    }
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> first_;  // per card: its first room, or kNone
  std::vector<std::pair<std::uint32_t, std::uint32_t>> more_;  // (card, room), by card
};

}  // namespace pelvida

#endif  // PELVIDA_CARD_ROOMS_H_
