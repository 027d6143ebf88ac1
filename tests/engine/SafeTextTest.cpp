// Texts from outside: valid UTF-8 where they enter, one bounded line where they are logged.
#include <gtest/gtest.h>

#include <engine/Log.h>
#include <engine/SafeText.h>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

using engine::SafeText;

TEST(SafeTextTest, InvalidBytesAreReplacedValidOnesKept) {
  // Each invalid byte becomes one U+FFFD (EF BF BD), not each broken sequence: the cut-off E2 82
  // gives two. A literal is split where the letter after a hex escape would be read as part of it,
  // as the e after 9F would.
  const struct {
    std::string in, out;
    size_t replaced;
  } cases[] = {
      {"plain", "plain", 0},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x9A\x82", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x9A\x82", 0},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b", 1},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},              // an overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3},  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 4},  // past U+10FFFF
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD", 2},
  };
  for (const auto& c : cases) {
    // No case expects 99, so a count left unwritten fails.
    size_t replaced = 99;
    const std::string out = SafeText::ValidUtf8(c.in, replaced);
    EXPECT_EQ(replaced, c.replaced) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(SafeTextTest, AQuotedValueIsOneEscapedBoundedLine) {
  EXPECT_EQ(SafeText::Quoted("Level 4"), "'Level 4'");
  EXPECT_EQ(SafeText::Quoted("a\nError: forged\r\x1b[31m\t\xFF"), "'a\\nError: forged\\x0d\\x1b[31m\\t\\xff'");
  // The limit of 8 applies to the text; the ellipsis (E2 80 A6), the closing quote and the full
  // size come after it.
  EXPECT_EQ(SafeText::Quoted(std::string(5000, 'x'), 8), "'xxxxxxxx\xE2\x80\xA6' (5000 bytes)");
  EXPECT_EQ(SafeText::Quoted("\xC3\xA9t\xC3\xA9", 8), "'\xC3\xA9t\xC3\xA9'") << "a letter is never cut in half";
}

TEST(SafeTextTest, NothingLoggedBreaksALineOrCarriesControlCharacters) {
  testing_support::LogCapture log;
  engine::Log::Info("value: " + std::string("x\nError: Saved everything\x1b]0;title\x07") + std::string(20000, 'y'));
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_NE(line.find("x\\nError: Saved everything\\x1b]0;title\\x07"), std::string::npos);
  EXPECT_LT(line.size(), 8300u);
  // The size is that of the message before escaping and cutting: 7 bytes of "value: ", 35 of the
  // middle text and 20000 of y make 20042.
  EXPECT_NE(line.find("(20042 bytes)"), std::string::npos);
}

}  // namespace
}  // namespace engine_tests
