/*
 * Feeds short tab-separated tables, written as literals, to TextReader::ParseTable and checks the
 * languages it returns, one for each header column after the key column. Each test builds its own
 * text, so the tests share no state and read no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/TextReader.h"

namespace {

using Localization::Language;
using Localization::TextReader;

// The marker for a missing key differs from the empty string, so a test can tell a row that was
// not loaded from a cell that was loaded empty.
std::string TextOf(const Language& language, const std::string& key) {
  const auto it = language.keyValuePair.find(key);
  return it == language.keyValuePair.end() ? "<absent>" : it->second;
}

TEST(LanguageTable, HeaderNamesAreUpperCasedAndTrimmed) {
  const auto languages = TextReader::ParseTable("Key\t English \tfrench\t GERMAN\r\nhello\tHello\tBonjour\tHallo\r\n");
  ASSERT_EQ(languages.size(), 3u);
  EXPECT_EQ(languages[0].name, "ENGLISH");
  EXPECT_EQ(languages[1].name, "FRENCH");
  EXPECT_EQ(languages[2].name, "GERMAN");
}

// The carriage return stays at the end of the last cell of a row because texts are kept as they
// stand. The last header name ends in one too, but loses it with the trimming.
TEST(LanguageTable, CrLfKeepsTheCarriageReturnInTheLastColumnOnly) {
  const auto languages = TextReader::ParseTable("Key\tEnglish\tFrench\r\nhello\tHello\tBonjour\r\n");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[1].name, "FRENCH");
  EXPECT_EQ(TextOf(languages[0], "hello"), "Hello");
  EXPECT_EQ(TextOf(languages[1], "hello"), "Bonjour\r");
}

TEST(LanguageTable, FirstRowOfAKeyWins) {
  const auto languages = TextReader::ParseTable("Key\tEnglish\nhello\tHello\nhello\tHi there\nbye\tBye\n");
  ASSERT_EQ(languages.size(), 1u);
  EXPECT_EQ(TextOf(languages[0], "hello"), "Hello");
  EXPECT_EQ(TextOf(languages[0], "bye"), "Bye");
}

// The "hello" row has two cells where the header has three, so loading ends there. "yes" was read
// before it and stays, while the complete "bye" row after it is lost.
TEST(LanguageTable, LoadStopsAtTheFirstShortRow) {
  const auto languages =
      TextReader::ParseTable("Key\tEnglish\tFrench\nyes\tYes\tOui\nhello\tHi\nbye\tBye\tAu revoir\n");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(TextOf(languages[1], "yes"), "Oui");
  EXPECT_EQ(TextOf(languages[0], "hello"), "<absent>");
  EXPECT_EQ(TextOf(languages[0], "bye"), "<absent>");
}

// "bye" followed by two tabs is three cells, the last two empty, so it is not a short row and
// loading goes on to "last", which needs no newline to be read.
TEST(LanguageTable, EmptyCellsCountAsCells) {
  const auto languages = TextReader::ParseTable("Key\tEnglish\tFrench\nhello\t\tBonjour\nbye\t\t\nlast\tLast\tDernier");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(TextOf(languages[0], "hello"), "");
  EXPECT_EQ(TextOf(languages[1], "hello"), "Bonjour");
  EXPECT_EQ(TextOf(languages[1], "bye"), "");
  EXPECT_EQ(TextOf(languages[1], "last"), "Dernier");
}

TEST(LanguageTable, KeysAreCaseSensitiveAndTextsUntrimmed) {
  const auto languages = TextReader::ParseTable("Key\tEnglish\nHello\t  Spaced  \nhello\tlower\n");
  ASSERT_EQ(languages.size(), 1u);
  EXPECT_EQ(TextOf(languages[0], "Hello"), "  Spaced  ");
  EXPECT_EQ(TextOf(languages[0], "hello"), "lower");
}

TEST(LanguageTable, TextWithoutLanguageColumnsHasNoLanguages) {
  EXPECT_TRUE(TextReader::ParseTable("").empty());
  EXPECT_TRUE(TextReader::ParseTable("Key\nhello\n").empty());
}

}  // namespace
