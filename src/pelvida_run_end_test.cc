// How pelvida_main says a run ended: the program's exit status.
#include <map>
#include <new>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pelvida.h"
#include "platform/xml.h"

namespace pelvida {
namespace {

const std::string kMain =
    "<timetable><teachers><teacher id=\"T1\" short=\"ABC\"/></teachers></timetable>";
const std::string kAfternoon = "<timetable/>";
constexpr const char* kNoMemory = "<no memory>";

struct RunEndCase {
  const char* name;
  std::map<std::string, std::string> files;  // path -> bytes; absent: missing
  std::string input;
  RunEnd expected;
};

TEST(PelvidaMainTest, SaysWhetherTheRunEndedNormallyOrWithAReport) {
  const std::string unreadable = "<timetable><teachers>";
  const RunEndCase cases[] = {
      {"zero", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "0\n",
       RunEnd::kFinished},
      {"end of input at the menu", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}},
       "", RunEnd::kFinished},
      {"end of input at a prompt", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}},
       "2\n", RunEnd::kFinished},
      {"an error line, then zero",
       {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "9\n2\nX9\n0\n",
       RunEnd::kFinished},
      {"main export missing", {{"asc/asc_du.xml", kAfternoon}}, "0\n", RunEnd::kReported},
      {"afternoon export missing", {{"asc/asc.xml", kMain}}, "0\n", RunEnd::kReported},
      {"main export unreadable",
       {{"asc/asc.xml", unreadable}, {"asc/asc_du.xml", kAfternoon}}, "0\n",
       RunEnd::kReported},
      {"afternoon export unreadable", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", ""}},
       "0\n", RunEnd::kReported},
      {"no memory", {{"asc/asc.xml", kNoMemory}}, "0\n", RunEnd::kReported},
  };
  for (const RunEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    std::ostringstream out;
    Console console(in, out);
    const auto& files = c.files;
    RunEnd end = pelvida_main(console, [&files](const std::string& path) -> std::string {
      auto found = files.find(path);
      if (found == files.end()) throw xml::FileMissing{path};
      if (found->second == kNoMemory) throw std::bad_alloc();
      return found->second;
    });
    EXPECT_EQ(end, c.expected) << out.str();
    EXPECT_EQ(static_cast<int>(end), c.expected == RunEnd::kFinished ? 0 : 1);
  }
}

}  // namespace
}  // namespace pelvida
