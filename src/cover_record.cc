#include "cover_record.h"

#include "util.h"

namespace pelvida {

std::string substitute_text(const CoverLine& line) {
  switch (line.kind) {
    case CoverLine::Kind::kCancelled: return "elmarad";
    case CoverLine::Kind::kHeldByColleague: return held_text(line.substitute);
    default: return line.substitute;
  }
}

std::string held_text(std::string_view colleagues) {
  // One colleague holds it ("tartja"), several hold it ("tartják"): a list
  // of several is joined by ", " or ends in " és még N".
  const bool several = colleagues.find(", ") != std::string_view::npos ||
                       colleagues.find(" és még ") != std::string_view::npos;
  return std::string(colleagues) + (several ? " tartják" : " tartja");
}

std::string absent_text(const CoverLine& line) { return comma_joined(line.absent); }

}  // namespace pelvida
