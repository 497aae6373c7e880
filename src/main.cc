// pelvida: answers a school's staff, at the console, who and which rooms are
// free when, from the timetable exports in the "asc" folder.
#include <iostream>
#include <memory>

#include "pelvida.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::unique_ptr<pelvida::Console> console = pelvida::standard_console();
  return static_cast<int>(pelvida::pelvida_main(*console));
}
