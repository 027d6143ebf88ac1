/*
 * Checks which parts of a text a list of values replaces, and which brace forms survive.
 */
#include <gtest/gtest.h>

#include "languages/FilledText.h"

namespace {

TEST(FilledTextTest, PlacesTakeTheirValuesAndAnythingElseStaysAsWritten) {
  // With two values, {2} is past the list and stays, while {{0}} fills its inner place and becomes
  // {7}.
  const struct {
    const char* text;
    const char* filled;
  } cases[] = {{"{0} m", "7 m"},           {"{1} / {0}", "x / 7"}, {"{2} left", "{2} left"},
               {"{a} {0", "{a} {0"},       {"{{0}}", "{7}"},       {"", ""},
               {"no places", "no places"}, {"{0}{0}", "77"}};
  for (const auto& c : cases) EXPECT_EQ(FilledText::Fill(c.text, {"7", "x"}), c.filled) << c.text;
}

}  // namespace
