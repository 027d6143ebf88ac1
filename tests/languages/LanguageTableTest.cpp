/*
 * Feeds whole tables as strings to TextReader::ParseTable and checks the languages that come back.
 * The header row gives one language for each column after the key; later rows add their cells to
 * those languages or are skipped. Short rows and replaced bytes are reported in the log, which two
 * of the tests compare line by line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "languages/TextReader.h"
#include "support/WorldFixture.h"

namespace {

using Localization::Language;
using Localization::TextReader;

// The marker keeps a missing key apart from an empty cell, which gives an empty text.
std::string TextOf(const Language& language, const std::string& key) {
  const auto it = language.keyValuePair.find(key);
  return it == language.keyValuePair.end() ? "<absent>" : it->second;
}

TEST(LanguageTable, HeaderNamesAreUpperCasedAndTrimmed) {
  // Trimming also takes the carriage return off GERMAN, the last header cell. In the rows below
  // the header it stays, as the next test shows.
  const auto languages = TextReader::ParseTable("Key\t English \tfrench\t GERMAN\r\nhello\tHello\tBonjour\tHallo\r\n");
  ASSERT_EQ(languages.size(), 3u);
  EXPECT_EQ(languages[0].name, "ENGLISH");
  EXPECT_EQ(languages[1].name, "FRENCH");
  EXPECT_EQ(languages[2].name, "GERMAN");
}

struct Lookup {
  // Counts from 0 and leaves out the key column: in a table of Key, English and French, 1 is
  // French.
  size_t language;
  const char* key;
  const char* text;  // "<absent>" when the language has no such key
};
struct TableCase {
  const char* rule;
  const char* table;
  size_t languages;
  std::vector<Lookup> lookups;
};

TEST(LanguageTable, RowsAndCells) {
  // A row is taken whole or not at all: hello with one text for two languages is absent even from
  // English. A last row without a line break still counts, as the one with Dernier shows.
  const TableCase cases[] = {
      {"CR LF keeps the carriage return in the last column only",
       "Key\tEnglish\tFrench\r\nhello\tHello\tBonjour\r\n", 2,
       {{0, "hello", "Hello"}, {1, "hello", "Bonjour\r"}}},
      {"the first row of a key wins", "Key\tEnglish\nhello\tHello\nhello\tHi there\nbye\tBye\n", 1,
       {{0, "hello", "Hello"}, {0, "bye", "Bye"}}},
      {"a short row is skipped, the rows after it are read",
       "Key\tEnglish\tFrench\nyes\tYes\tOui\nhello\tHi\n\n\r\nbye\tBye\tAu revoir\n", 2,
       {{1, "yes", "Oui"}, {0, "hello", "<absent>"}, {0, "bye", "Bye"}, {1, "bye", "Au revoir"}}},
      {"empty cells count as cells", "Key\tEnglish\tFrench\nhello\t\tBonjour\nbye\t\t\nlast\tLast\tDernier", 2,
       {{0, "hello", ""}, {1, "hello", "Bonjour"}, {1, "bye", ""}, {1, "last", "Dernier"}}},
      {"keys are case-sensitive and texts untrimmed", "Key\tEnglish\nHello\t  Spaced  \nhello\tlower\n", 1,
       {{0, "Hello", "  Spaced  "}, {0, "hello", "lower"}}},
      {"extra cells are ignored", "Key\tEnglish\nhello\tHello\tExtra\n", 1, {{0, "hello", "Hello"}}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const auto languages = TextReader::ParseTable(c.table);
    ASSERT_EQ(languages.size(), c.languages);
    for (const Lookup& l : c.lookups) EXPECT_EQ(TextOf(languages[l.language], l.key), l.text) << l.key;
  }
}

TEST(LanguageTable, ShortRowsAreLoggedByLineButBlankOnesAreNot) {
  testing_support::LogCapture log;
  const auto languages =
      TextReader::ParseTable("Key\tEnglish\tFrench\nhello\tHi\n\nyes\tYes\tOui\r\n\r\nbye\n", "MultiLanguageData.txt");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(TextOf(languages[1], "yes"), "Oui\r");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "MultiLanguageData.txt:2: 2 cells where the table has 3 (a key and its languages); row skipped",
                "MultiLanguageData.txt:6: 1 cell where the table has 3 (a key and its languages); row skipped"}));
}

TEST(LanguageTable, BytesThatAreNotUtf8AreReplacedAndLoggedByLine) {
  testing_support::LogCapture log;
  // Each bad byte gets its own replacement character, EF BF BD in UTF-8: one in the header and two
  // after Yes. The log adds them up by line, and the other cells of the row are kept.
  const auto languages =
      TextReader::ParseTable("Key\tEnglish\tFr\xE9nch\nhello\tHi\tSalut\nyes\tYes\xFF\xFE\tOui\n", "table.txt");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[1].name, "FR\xEF\xBF\xBDNCH");
  EXPECT_EQ(TextOf(languages[0], "yes"), "Yes\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(TextOf(languages[1], "hello"), "Salut");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"table.txt:1: 1 byte not UTF-8, replaced by \xEF\xBF\xBD",
                                                   "table.txt:3: 2 bytes not UTF-8, replaced by \xEF\xBF\xBD"}));
}

TEST(LanguageTable, TextWithoutLanguageColumnsHasNoLanguages) {
  EXPECT_TRUE(TextReader::ParseTable("").empty());
  // A header with only the key column names no language, so its rows have nowhere to go.
  EXPECT_TRUE(TextReader::ParseTable("Key\nhello\n").empty());
}

}  // namespace
