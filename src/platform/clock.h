// The local wall clock: the calendar date, the weekday and the time of day,
// as the machine's settings (time zone, daylight saving) give them.
#ifndef PELVIDA_PLATFORM_CLOCK_H_
#define PELVIDA_PLATFORM_CLOCK_H_

#include <functional>

namespace pelvida::clock {

// A moment of local time, to the minute. The date comes last, with zeros
// for a moment made without one (a test's clock that reads only the time of
// day), which no reader of the date takes for a date.
struct LocalTime {
  int weekday;    // 0 Monday ... 4 Friday, 5 Saturday, 6 Sunday
  int hour;       // 0-23
  int minute;     // 0-59
  int year = 0;   // as written, 2026
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

// Where the program reads the time: local_now() on a real run; a test or the
// fuzz target may give a fixed moment.
using Now = std::function<LocalTime()>;

// The local time now, from the operating system's own clock.
LocalTime local_now();

}  // namespace pelvida::clock

#endif  // PELVIDA_PLATFORM_CLOCK_H_
