/*
 * Checks how numbers and texts are shaped for the language whose index is in the settings store.
 * The fixture loads a table of four languages, and each test switches between them by writing
 * LanguageIndex, with no handler involved.
 */
#include <gtest/gtest.h>

#include <engine/SettingsStore.h>

#include "LocalizationFixture.h"
#include "languages/LanguageFormat.h"

namespace {

class LanguageFormatTest : public LocalizationTest {
 protected:
  // The NoRule column has an empty separator and a text without {0}, so it shows what happens when
  // a language gives nothing to work with.
  LanguageFormatTest() {
    LoadTable(
        "Key\tEnglish\tFrench\tGerman\tNoRule\n"
        "thousandsSeparator\t,\t\xC2\xA0\t.\t\n"
        "collectStars\tCollect {0} more stars\tEncore {0} étoiles\tNoch {0} Sterne\tno value\n"
        "level\tLevel\tNiveau\tLevel\tLevel\n");
  }
};

TEST_F(LanguageFormatTest, NumbersAreGroupedByThreesWithTheLanguagesSeparator) {
  struct Case {
    int language;
    long long value;
    const char* shown;
  };
  // Language 1 groups with a two-byte no-break space; its literal is split so that the digits
  // after it are not read as part of the hex escape. Language 3 has an empty separator cell and
  // still gets a comma.
  const Case cases[] = {{0, 0, "0"},           {0, 999, "999"},          {0, 1000, "1,000"},
                        {0, 100000, "100,000"}, {0, 1500000, "1,500,000"}, {0, -12345, "-12,345"},
                        {1, 150000, "150\xC2\xA0" "000"}, {2, 100000, "100.000"}, {3, 100000, "100,000"}};
  for (const Case& c : cases) {
    engine::Settings::SetInt("LanguageIndex", c.language);
    EXPECT_EQ(LanguageFormat::Grouped(c.value), c.shown) << c.language << ": " << c.value;
  }
}

TEST_F(LanguageFormatTest, FilledPutsTheValueInTheTextAndNumberedAddsTheNumber) {
  engine::Settings::SetInt("LanguageIndex", 1);
  EXPECT_EQ(LanguageFormat::Filled("collectStars", "3"), "Encore 3 étoiles");
  EXPECT_EQ(LanguageFormat::Numbered("level", 12), "Niveau 12");
  engine::Settings::SetInt("LanguageIndex", 3);
  EXPECT_EQ(LanguageFormat::Filled("collectStars", "3"), "no value") << "a text without a place keeps its words";
  EXPECT_EQ(LanguageFormat::Filled("missing", "3"), "");
  EXPECT_EQ(LanguageFormat::TextOr("level", "Stage"), "Level");
  EXPECT_EQ(LanguageFormat::TextOr("missing", "Stage"), "Stage") << "a title never goes blank";
}

}  // namespace
