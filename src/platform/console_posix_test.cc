// What the usage text says of typing on a terminal: the line editor's keys.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/console.h"

namespace pelvida::console {
namespace {

TEST(TypingHelp, DescribesTheLineEditorOfATerminal) {
  const std::string help(typing_help());
  for (const char* part : {"Terminálon", "nyilak, Home, End, Backspace", "a Tab kiegészíti",
                           "a felfelé nyíl", "ugyanott korábban beírt sorokat", "Ctrl+D"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  // Keys of the Windows console window only.
  for (const char* part : {"F7", "Ctrl+Z", "konzolablak"})
    EXPECT_EQ(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace pelvida::console
