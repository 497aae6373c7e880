// A map from strings that keeps the order of first insertion. The only unit
// that knows the map library; the shared records are made of it.
#ifndef PELVIDA_PLATFORM_ORDERED_MAP_H_
#define PELVIDA_PLATFORM_ORDERED_MAP_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <tsl/ordered_map.h>

namespace pelvida::ordered_map {

// Comparing that takes a std::string_view as it takes a key, so that a
// lookup copies nothing (the map's hashing takes one too).
struct KeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// String keys -> `Value`, walked in the order the keys were first stored.
// Storing under a key that is already present keeps the key's place and
// replaces its value, so where an export repeats an id, the last element's
// values stand in the first element's place. Keys are compared exactly, and
// hashed by `Hash`, which takes a std::string_view (is_transparent); what
// the map answers never depends on the hash, only how long it takes.
template <typename Value, typename Hash>
class Map {
  using Impl = tsl::ordered_map<std::string, Value, Hash, KeyEqual>;

 public:
  // Walking yields const std::pair<std::string, Value>& in insertion order.
  using const_iterator = typename Impl::const_iterator;

  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  void reserve(std::size_t count) { map_.reserve(count); }

  // The entry of `key`, or end().
  const_iterator find(std::string_view key) const { return map_.find(key); }
  bool contains(std::string_view key) const { return map_.find(key) != map_.end(); }
  // The value of `key`, which must be present (throws std::out_of_range).
  const Value& at(std::string_view key) const { return map_.at(key); }

  // The key of the entry `n` places from the first (n below size()).
  const std::string& nth_key(std::size_t n) const { return map_.nth(n)->first; }

  // The value of the entry `n` places from the first (n below size()).
  const Value& nth_value(std::size_t n) const { return map_.nth(n)->second; }
  Value& nth_value(std::size_t n) { return map_.nth(n).value(); }

  // How many places from the first the entry of `key` stands, or size()
  // when there is none.
  std::size_t place_of(std::string_view key) const {
    return static_cast<std::size_t>(map_.find(key) - map_.begin());
  }

  // The value of `key` to change in place, or nullptr.
  Value* find_value(std::string_view key) {
    auto found = map_.find(key);
    return found == map_.end() ? nullptr : &found.value();
  }

  // Stores `value` under `key`: a new key goes last, a present one keeps its
  // place. Returns the stored value.
  Value& insert_or_assign(std::string key, Value value) {
    return map_.insert_or_assign(std::move(key), std::move(value)).first.value();
  }

  // The value of `key`; a new key goes last with a value-initialised value.
  Value& operator[](std::string key) { return map_[std::move(key)]; }

  // Calls visit(key, value) for every entry in order; the value may change.
  template <typename Visit>
  void for_each_value(Visit visit) {
    for (auto entry = map_.begin(); entry != map_.end(); ++entry)
      visit(entry->first, entry.value());
  }

 private:
  Impl map_;
};

}  // namespace pelvida::ordered_map

#endif  // PELVIDA_PLATFORM_ORDERED_MAP_H_
