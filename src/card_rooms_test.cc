#include "card_rooms.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

TEST(CardRooms, EachCardKeepsItsRoomsInTheOrderNamed) {
  CardRooms rooms(5);
  rooms.add(0, 7);
  rooms.add(1, 3);
  rooms.add(1, 3);  // named twice: kept twice, as named
  rooms.add(1, 0);
  rooms.add(3, 2);
  rooms.add(4, 9);
  rooms.add(4, 8);
  rooms.add(9, 1);  // beyond the cards: nothing
  using V = std::vector<std::uint32_t>;
  EXPECT_EQ(rooms.of(0), V{7});
  EXPECT_EQ(rooms.of(1), (V{3, 3, 0}));
  EXPECT_EQ(rooms.of(2), V{});
  EXPECT_EQ(rooms.of(3), V{2});
  EXPECT_EQ(rooms.of(4), (V{9, 8}));
  EXPECT_EQ(rooms.of(9), V{});
  EXPECT_EQ(CardRooms().of(0), V{});

  // Every room of every card, card by card, as of() gives them.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> visited;
  rooms.for_each([&](std::uint32_t card, std::uint32_t room) { visited.emplace_back(card, room); });
  EXPECT_EQ(visited, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                         {0, 7}, {1, 3}, {1, 3}, {1, 0}, {3, 2}, {4, 9}, {4, 8}}));
  int none = 0;
  CardRooms(3).for_each([&](std::uint32_t, std::uint32_t) { ++none; });
  EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace pelvida
