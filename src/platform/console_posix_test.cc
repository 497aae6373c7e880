// What the usage text says of typing on a terminal: the line editor's keys.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/unicode.h"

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

TEST(TypingHelp, IsWholeLinesThatFitATerminal) {
  const std::string help(typing_help());
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    std::string line = help.substr(start, end - start);
    EXPECT_FALSE(line.empty());
    EXPECT_LE(unicode::display_width(line), 79u) << line;
  }
}

}  // namespace
}  // namespace pelvida::console
