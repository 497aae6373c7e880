// An export's element lists by name: each tag the program reads is tied to
// the member of the export's record that its list goes to, so that the
// record and its table of tags cannot fall out of step.
#ifndef PELVIDA_EXPORT_LISTS_H_
#define PELVIDA_EXPORT_LISTS_H_

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/xml.h"

namespace pelvida {

// A tag of an export and the member of `Lists` (a record of nothing but
// element lists) that receives its elements.
template <typename Lists>
struct ListOf {
  xml::Tag tag;
  xml::ElementList Lists::*list;
};

// The tags of `lists`, in their order, as the parser takes them.
template <typename Lists, std::size_t N>
std::vector<xml::Tag> tags_of(const std::array<ListOf<Lists>, N>& lists) {
  // Every member of the record has a tag (a tag for each is checked where
  // the lists are filled: no member is left without one).
  static_assert(sizeof(Lists) == N * sizeof(xml::ElementList),
                "every element list of the record needs a tag, and no more");
  std::vector<xml::Tag> tags;
  for (const ListOf<Lists>& of : lists) tags.push_back(of.tag);
  return tags;
}

// The record of the lists that `parsed` holds in the order of `lists`.
template <typename Lists, std::size_t N>
Lists lists_by_name(const std::array<ListOf<Lists>, N>& lists,
                    std::vector<xml::ElementList> parsed) {
  Lists record;
  for (std::size_t i = 0; i < N; ++i) record.*lists[i].list = std::move(parsed[i]);
  return record;
}

}  // namespace pelvida

#endif  // PELVIDA_EXPORT_LISTS_H_
