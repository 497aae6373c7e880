// What the usage text says of typing in a Windows console window: the
// window's own editing and history, no Tab completion, Ctrl-Z then Enter.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/console.h"

namespace pelvida::console {
namespace {

TEST(TypingHelp, DescribesTheConsoleWindowsOwnEditing) {
  const std::string help(typing_help());
  for (const char* part : {"konzolablakban", "nyilak, Home, End, Backspace", "a felfelé nyíl",
                           "az F7", "Tab-kiegészítés nincs", "A Ctrl+Z, majd", "az Enter"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  // What the line editor of a terminal has, and the window has not.
  for (const char* part : {"Terminálon", "a Tab kiegészíti", "Ctrl+D"})
    EXPECT_EQ(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace pelvida::console
