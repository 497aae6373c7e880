// For tests: the element lists of an export held in a string, each with the
// attributes the program reads of its tag.
#ifndef PELVIDA_PARSED_ELEMENTS_H_
#define PELVIDA_PARSED_ELEMENTS_H_

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xml.h"

namespace pelvida {

// The lists of the tags named by `tags`, in that order, of the export
// `text`; each keeps the attributes that `export_tags` (what the program
// reads of an export) give its tag. A name that no Tag has fails the test.
inline std::vector<xml::ElementList> parsed_elements(std::span<const xml::Tag> export_tags,
                                                     const std::string& text,
                                                     std::initializer_list<std::string_view> tags) {
  std::vector<xml::Tag> wanted;
  for (std::string_view name : tags) {
    bool known = false;
    for (const xml::Tag& tag : export_tags)
      if (tag.name == name) {
        wanted.push_back(tag);
        known = true;
        break;
      }
    if (!known) ADD_FAILURE() << "no tag " << name;
  }
  return xml::parse("test.xml", text, wanted);
}

// The list of the one tag `tag`, as above; an empty list when no Tag has
// that name.
inline xml::ElementList parsed_elements(std::span<const xml::Tag> export_tags,
                                        const std::string& text, std::string_view tag) {
  std::vector<xml::ElementList> lists = parsed_elements(export_tags, text, {tag});
  return lists.empty() ? xml::ElementList() : std::move(lists.front());
}

}  // namespace pelvida

#endif  // PELVIDA_PARSED_ELEMENTS_H_
