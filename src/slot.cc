#include "slot.h"

#include <algorithm>

namespace pelvida {

namespace {
const SlotContent kNothing;
}  // namespace

Slot::Slot(const Slot& other)
    : content_(other.content_),
      weeks_(other.weeks_ ? std::make_unique<Weeks>(*other.weeks_) : nullptr) {}

Slot& Slot::operator=(const Slot& other) {
  if (this != &other) *this = Slot(other);
  return *this;
}

const SlotContent& Slot::in_week(int week) const {
  if (weeks_ == nullptr || (weeks_->content_weeks >> week & 1)) return content_;
  for (const Part& part : weeks_->parts)
    if (part.weeks >> week & 1) return part.content;
  return kNothing;
}

bool Slot::taken_in_some_week() const {
  if (content_.taken()) return true;  // it stands in some week
  return weeks_ != nullptr &&
         std::any_of(weeks_->parts.begin(), weeks_->parts.end(),
                     [](const Part& part) { return part.content.taken(); });
}

void Slot::place(const SlotContent& content, WeekMask weeks, int count) {
  const WeekMask all = all_weeks(count);
  weeks &= all;
  if (weeks == 0) return;
  // Nothing is nothing, whichever card it came from.
  const SlotContent& placed = content.holds_nothing() ? kNothing : content;
  if (weeks == all) {
    content_ = placed;
    weeks_.reset();
    return;
  }
  if (weeks_ == nullptr) {
    if (placed == content_) return;
    if (content_.holds_nothing()) {
      // The most common period of an A/B timetable: a lesson in some weeks,
      // nothing in the others.
      content_ = placed;
      weeks_ = std::make_unique<Weeks>(Weeks{weeks, {}});
      return;
    }
    weeks_ = std::make_unique<Weeks>(Weeks{all, {}});
  }
  // The card's weeks are taken from everything that held them...
  weeks_->content_weeks &= ~weeks;
  for (Part& part : weeks_->parts) part.weeks &= ~weeks;
  std::erase_if(weeks_->parts, [](const Part& part) { return part.weeks == 0; });
  // ... and given to the card's content (free weeks need no part).
  if (placed == content_) {
    weeks_->content_weeks |= weeks;
  } else if (!placed.holds_nothing()) {
    auto same = std::find_if(weeks_->parts.begin(), weeks_->parts.end(),
                             [&](const Part& part) { return part.content == placed; });
    if (same != weeks_->parts.end()) {
      same->weeks |= weeks;
    } else {
      weeks_->parts.push_back({weeks, placed});
    }
  }
  settle(count);
}

void Slot::settle(int count) {
  if (weeks_->content_weeks == 0) {
    // content_ stands in no week: a part takes its place, or every week is
    // free.
    if (weeks_->parts.empty()) {
      content_ = SlotContent();
      weeks_.reset();
      return;
    }
    content_ = std::move(weeks_->parts.back().content);
    weeks_->content_weeks = weeks_->parts.back().weeks;
    weeks_->parts.pop_back();
  }
  if (weeks_->content_weeks == all_weeks(count)) weeks_.reset();
}

}  // namespace pelvida
