// Driven by tests/windows/console.sh: a run that ends with a report, on the
// standard console, with the pause such a run asks for before it ends.
#include <memory>

#include "platform/console.h"

int main() {
  std::unique_ptr<pelvida::Console> console = pelvida::standard_console();
  console->out() << "\nHIBA!\nPróba jelentés.\n";
  pelvida::pause_before_exit_if_own_window(*console);
  console->out() << "Vége.\n";
  console->flush();
  return 0;
}
