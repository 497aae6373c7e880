// Checks the ICU built for Windows (scripts/windows/deps.sh) does what the
// program asks of it with the data cut down to the converters and the
// Hungarian collation: prints one line per failed check and exits 1 on any.
#include <cstdio>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

// `bytes` in encoding `name` decoded; true when it gives exactly `expected`.
bool decodes(const char* name, const char* bytes, const UChar* expected) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (U_FAILURE(status)) return false;
  UChar out[16];
  int32_t length = ucnv_toUChars(converter, out, 16, bytes,
                                 static_cast<int32_t>(std::strlen(bytes)), &status);
  ucnv_close(converter);
  return U_SUCCESS(status) && length == u_strlen(expected) &&
         u_strncmp(out, expected, length) == 0;
}

// Whether the collator `collator` puts UTF-8 `a` before `b`.
bool before(UCollator* collator, const char* a, const char* b) {
  UErrorCode status = U_ZERO_ERROR;
  return ucol_strcollUTF8(collator, a, -1, b, -1, &status) == UCOL_LESS && U_SUCCESS(status);
}

}  // namespace

int main() {
  check(decodes("windows-1250", "\xF5", u"\u0151"), "windows-1250 0xF5 is U+0151");
  check(decodes("ISO-8859-2", "\xF5\xFB", u"\u0151\u0171"), "ISO-8859-2 0xF5 0xFB");
  check(decodes("ibm-852", "\x8B", u"\u0151"), "ibm-852 0x8B is U+0151");
  check(decodes("cp437", "\x81", u"\u00FC"), "cp437 0x81 is U+00FC");
  check(decodes("UTF-8", "\xC5\x91", u"\u0151"), "UTF-8 without data");
  check(decodes("UTF-16LE", "\x51\x01", u"\u0151"), "UTF-16LE without data");
  check(decodes("ISO-8859-1", "\xF5", u"\u00F5"), "Latin-1 without data");

  UErrorCode status = U_ZERO_ERROR;
  UConverter* unknown = ucnv_open("x-no-such-charset", &status);
  check(unknown == nullptr && U_FAILURE(status), "an unknown name is refused");

  UChar upper[8];
  status = U_ZERO_ERROR;
  int32_t length = u_strToUpper(upper, 8, u"\u00DF\u0151", -1, "", &status);
  check(U_SUCCESS(status) && length == 3 && u_strncmp(upper, u"SS\u0150", 3) == 0,
        "u_strToUpper makes SS and U+0150");

  check(u_getIntPropertyValue(0x4E00, UCHAR_EAST_ASIAN_WIDTH) == U_EA_WIDE,
        "U+4E00 is wide");
  check(u_charType(0x0301) == U_NON_SPACING_MARK, "U+0301 is a combining mark");

  // The Hungarian collation comes from the data itself, not from a fallback
  // to the root: "cs" and "sz" are letters of their own.
  status = U_ZERO_ERROR;
  UCollator* hungarian = ucol_open("hu", &status);
  check(U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING &&
            status != U_USING_FALLBACK_WARNING,
        "the collation for hu opens from its own data");
  if (hungarian != nullptr) {
    check(before(hungarian, "CZA", "CSA"), "hu: CZA before CSA");
    check(before(hungarian, "S\xC3\x9CT", "SZA"), "hu: S\u00DCT before SZA");
    check(before(hungarian, "\xC3\x81RP", "BAL"), "hu: \u00C1RP before BAL");
    check(before(hungarian, "G\xC3\xA1ln\xC3\xA9" "BE", "G\xC3\xA1lZ"),
          "hu: G\u00E1ln\u00E9BE before G\u00E1lZ");
    ucol_close(hungarian);
  }

  if (failures == 0) std::printf("ICU checks passed\n");
  return failures == 0 ? 0 : 1;
}
