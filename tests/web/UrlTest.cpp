/*
 * Checks the text rules for web addresses: escaping a single value, deciding what may be handed to
 * a browser, recognising web addresses and joining a base with a path. These are pure functions
 * from text to text or a yes or no, so no server or world is needed.
 */
#include <engine/web/Url.h>
#include <gtest/gtest.h>

namespace {

using engine::Url;

TEST(UrlTest, EncodeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Url::Encode("com.quillon.railrun"), "com.quillon.railrun");
  EXPECT_EQ(Url::Encode("Quillon Games; rm -rf \"/\" 'x'&y=1"),
            "Quillon%20Games%3B%20rm%20-rf%20%22%2F%22%20%27x%27%26y%3D1");
  // Escaping works on UTF-8 bytes, so one accented letter becomes two escapes.
  EXPECT_EQ(Url::Encode("é"), "%C3%A9");
}

TEST(UrlTest, ForBrowserTakesWebAddressesAndStoreLinksOnly) {
  struct Case {
    const char* address;
    std::optional<std::string> expected;
  };
  // Schemes are lowered, and market links for details and search become https store pages.
  // Unsuitable characters are escaped, so a line break turns into %0A, but a valid escape such as
  // %41 is kept while a lone % becomes %25. Other schemes, option-like text and an address without
  // a host give nothing.
  const Case cases[] = {
      {"https://example.com/page?a=1", "https://example.com/page?a=1"},
      {"HTTP://example.com", "http://example.com"},
      {"market://details?id=com.quillon.railrun", "https://play.google.com/store/apps/details?id=com.quillon.railrun"},
      {"market://search?q=pub:Quillon", "https://play.google.com/store/search?q=pub:Quillon"},
      {"https://example.com/a b\"c'd<e>", "https://example.com/a%20b%22c%27d%3Ce%3E"},
      {"https://example.com/100%", "https://example.com/100%25"},
      {"https://example.com/%41", "https://example.com/%41"},
      {"https://example.com/\n--help", "https://example.com/%0A--help"},
      {"market://launch?id=x", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"--new-window", std::nullopt},
      {"https://", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Url::ForBrowser(c.address), c.expected) << c.address;
}

TEST(UrlTest, IsWebAndJoin) {
  EXPECT_TRUE(Url::IsWeb("http://127.0.0.1:8080/config"));
  // A space disqualifies the address here, whereas ForBrowser would escape it.
  EXPECT_FALSE(Url::IsWeb("http://127.0.0.1/a b"));
  EXPECT_FALSE(Url::IsWeb("ftp://example.com"));
  EXPECT_FALSE(Url::IsWeb("config/BaseData.json"));
  // Exactly one slash ends up between the parts, whether both sides bring one or neither does.
  EXPECT_EQ(Url::Join("http://h:1/", "/config/BaseData.json"), "http://h:1/config/BaseData.json");
  EXPECT_EQ(Url::Join("http://h:1", "time"), "http://h:1/time");
}

}  // namespace
