// The reference for the benchmarks: parses both exports with pugixml and does
// nothing else, which is the least time and memory any reader of these files
// needs.
//   pelvida_parse_only [DIR]
// reads DIR/asc/asc.xml and DIR/asc/asc_du.xml (DIR defaults to "."). Both
// documents stay in memory until the end, as the program keeps both while it
// loads.
#include <cstdio>
#include <string>
#include <utility>

#include <pugixml.hpp>

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  // The options the program itself parses with.
  constexpr unsigned kOptions =
      pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
      pugi::parse_cdata | pugi::parse_fragment;
  pugi::xml_document main_export;
  pugi::xml_document afternoon_export;
  for (auto [document, name] : {std::pair{&main_export, "asc.xml"},
                                std::pair{&afternoon_export, "asc_du.xml"}}) {
    std::string path = dir + "/asc/" + name;
    pugi::xml_parse_result result = document->load_file(path.c_str(), kOptions);
    if (!result) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), result.description());
      return 1;
    }
  }
  return 0;
}
