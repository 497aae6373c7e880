#include "slot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pelvida {

namespace {
const SlotContent kNothing;
}  // namespace

Slot::Slot(const Slot& other) : content_(other.content_), weeks_(other.weeks_) {
  if (OtherLessons* lessons = other.other_lessons())
    weeks_ = reinterpret_cast<std::uint64_t>(new OtherLessons(*lessons));
}

Slot& Slot::operator=(const Slot& other) {
  if (this != &other) *this = Slot(other);
  return *this;
}

Slot& Slot::operator=(Slot&& other) noexcept {
  std::swap(content_, other.content_);
  std::swap(weeks_, other.weeks_);
  return *this;
}

const SlotContent& Slot::in_week(int week) const {
  if (weeks_ == 0) return content_;
  if (weeks_ & kMaskTag) return (weeks_ >> (week + 1) & 1) ? content_ : kNothing;
  const OtherLessons& lessons = *other_lessons();
  if (lessons.content_mask >> week & 1) return content_;
  for (const Part& part : lessons.parts)
    if (part.mask >> week & 1) return part.content;
  return kNothing;
}

bool Slot::taken_in_some_week() const {
  if (content_.taken()) return true;  // it stands in some week
  const OtherLessons* lessons = other_lessons();
  return lessons != nullptr && std::any_of(lessons->parts.begin(), lessons->parts.end(),
                                           [](const Part& part) { return part.content.taken(); });
}

std::size_t Slot::contents_kept() const {
  const OtherLessons* lessons = other_lessons();
  return lessons ? 1 + lessons->parts.size() : 1;
}

void Slot::place_in_some_weeks(const SlotContent& content, WeekMask mask, int count) {
  const WeekMask all = all_weeks(count);
  mask &= all;
  if (mask == 0) return;
  // Nothing is nothing, whichever card it came from.
  const SlotContent& placed = content.holds_nothing() ? kNothing : content;

  // What the slot holds: content_ in content_mask, the parts in theirs.
  OtherLessons* lessons = other_lessons();
  WeekMask content_mask = weeks_ == 0 ? all : lessons ? lessons->content_mask : weeks_ >> 1;
  if (content_.holds_nothing()) content_mask = 0;  // every week free
  std::vector<Part> no_parts;
  std::vector<Part>& parts = lessons ? lessons->parts : no_parts;

  // The card's weeks are taken from everything that held them...
  content_mask &= ~mask;
  for (Part& part : parts) part.mask &= ~mask;
  std::erase_if(parts, [](const Part& part) { return part.mask == 0; });
  // ... and given to the card's content (free weeks need nothing).
  if (!placed.holds_nothing()) {
    auto same = std::find_if(parts.begin(), parts.end(),
                             [&](const Part& part) { return part.content == placed; });
    if (content_mask != 0 && placed == content_) {
      content_mask |= mask;
    } else if (same != parts.end()) {
      same->mask |= mask;
    } else if (content_mask == 0) {
      content_ = placed;
      content_mask = mask;
    } else {
      parts.push_back({mask, placed});
    }
  }
  // content_ standing in no week gives its place to a part, or every week
  // is free.
  if (content_mask == 0 && !parts.empty()) {
    content_ = std::move(parts.back().content);
    content_mask = parts.back().mask;
    parts.pop_back();
  }
  if (content_mask == 0) content_ = SlotContent();

  if (!parts.empty()) {
    if (lessons == nullptr) {
      lessons = new OtherLessons{content_mask, std::move(parts)};
      weeks_ = reinterpret_cast<std::uint64_t>(lessons);
    }
    lessons->content_mask = content_mask;
  } else {
    delete lessons;
    weeks_ = content_mask == 0 || content_mask == all ? 0 : content_mask << 1 | kMaskTag;
  }
  check_rules(count);
}

#ifndef NDEBUG
namespace {

// Stops the program, naming the broken rule, unless `kept`.
void require(bool kept, const char* rule) {
  if (kept) return;
  std::fprintf(stderr, "pelvida: a slot breaks its rules: %s\n", rule);
  std::abort();
}

// Whether `mask` names some weeks of the cycle whose weeks are `all`, not
// all of them and none beyond.
bool some_not_all(WeekMask mask, WeekMask all) {
  return mask != 0 && mask != all && (mask & ~all) == 0;
}

}  // namespace

void Slot::check_rules(int count) const {
  const WeekMask all = all_weeks(count);
  if (weeks_ == 0) return;  // content_ in every week, whatever it holds
  require(!content_.holds_nothing(), "content_ holds nothing, and weeks_ is not 0");
  if (weeks_ & kMaskTag) {
    require(some_not_all(weeks_ >> 1, all), "the mask word names no week, or every week");
    return;
  }
  const OtherLessons& lessons = *other_lessons();
  require(some_not_all(lessons.content_mask, all), "content_mask is not some weeks");
  require(!lessons.parts.empty(), "OtherLessons without a part");
  WeekMask taken = lessons.content_mask;
  for (std::size_t i = 0; i < lessons.parts.size(); ++i) {
    const Part& part = lessons.parts[i];
    require(part.mask != 0 && (part.mask & ~all) == 0, "a part of no week, or beyond the cycle");
    require((part.mask & taken) == 0, "two parts, or a part and content_, share a week");
    taken |= part.mask;
    require(!part.content.holds_nothing(), "a part holds nothing");
    require(!(part.content == content_), "a part holds content_");
    for (std::size_t j = 0; j < i; ++j)
      require(!(part.content == lessons.parts[j].content), "two parts hold the same");
  }
}
#endif

}  // namespace pelvida
