#include "platform/clock.h"

#include <ctime>

namespace pelvida::clock {

LocalTime local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_wday counts from Sunday, tm_year from 1900, tm_mon from 0.
  return LocalTime{(local.tm_wday + 6) % 7, local.tm_hour,     local.tm_min,
                   local.tm_year + 1900,    local.tm_mon + 1, local.tm_mday};
}

}  // namespace pelvida::clock
