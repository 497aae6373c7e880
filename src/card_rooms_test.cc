#include "card_rooms.h"

#include <cstdint>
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
}

}  // namespace
}  // namespace pelvida
