// Lists of items by dense key, all in one array: what the loaders build
// where a map of vectors would allocate once per key.
#ifndef PELVIDA_LISTS_BY_KEY_H_
#define PELVIDA_LISTS_BY_KEY_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace pelvida {

// The items of key k are items[start[k] .. start[k + 1]); keys are 0 to
// keys() - 1.
template <typename Item>
struct ListsByKey {
  std::vector<std::uint32_t> start;  // keys() + 1 entries, or none
  std::vector<Item> items;

  std::size_t keys() const { return start.empty() ? 0 : start.size() - 1; }

  // The items of `key`; none for a key beyond keys().
  std::span<const Item> of(std::size_t key) const {
    if (key >= keys()) return {};
    return std::span<const Item>(items.data() + start[key], start[key + 1] - start[key]);
  }
  std::span<Item> of(std::size_t key) {
    if (key >= keys()) return {};
    return std::span<Item>(items.data() + start[key], start[key + 1] - start[key]);
  }
};

// The items of `pairs` (key, item), every key below `keys`, listed by key,
// in their order within a key.
template <typename Item>
ListsByKey<Item> lists_by_key(std::size_t keys,
                              const std::vector<std::pair<std::uint32_t, Item>>& pairs) {
  ListsByKey<Item> lists;
  lists.start.assign(keys + 1, 0);
  for (const auto& [key, item] : pairs) ++lists.start[key + 1];
  for (std::size_t k = 0; k < keys; ++k) lists.start[k + 1] += lists.start[k];
  lists.items.resize(pairs.size());
  std::vector<std::uint32_t> next(lists.start.begin(), lists.start.end() - 1);
  for (const auto& [key, item] : pairs) lists.items[next[key]++] = item;
  return lists;
}

}  // namespace pelvida

#endif  // PELVIDA_LISTS_BY_KEY_H_
