/*
 * Takes the local time from Windows in one call, moving Sunday from weekday 0 to (0 + 6) % 7 = 6.
 */
#include "platform/clock.h"

#include <windows.h>

namespace pelvida::clock {

LocalTime local_now() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  // wDayOfWeek counts from Sunday.
  return LocalTime{(local.wDayOfWeek + 6) % 7, local.wHour,  local.wMinute,
                   local.wYear,                local.wMonth, local.wDay};
}

}  // namespace pelvida::clock
