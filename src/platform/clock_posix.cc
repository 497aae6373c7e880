#include "platform/clock.h"

#include <ctime>

namespace pelvida::clock {

LocalTime local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_wday counts from Sunday.
  return LocalTime{(local.tm_wday + 6) % 7, local.tm_hour, local.tm_min};
}

}  // namespace pelvida::clock
