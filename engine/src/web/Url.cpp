/*
 * Checks, escapes and joins web addresses. ForBrowser is the strictest path: it splits off the
 * scheme, rewrites market addresses to https ones, escapes what an address may not hold and passes
 * the result through IsWeb before returning it. Encode is for a single component and escapes
 * delimiters too, while the address escaping leaves them in place.
 */
#include "engine/web/Url.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// above 0x7f can be.
bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Characters an address may hold as they are: the unreserved ones, the delimiters but the
// quote (kept out of every address handed to another program) and '%'.
bool AllowedInAddress(unsigned char c) {
  return Unreserved(c) || std::string_view(":/?#[]@!$&()*+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

// Writes the high four bits, then the low four: a space, 0x20, becomes "%20".
void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The scheme in lower case and what follows "://", or nothing without "://".
std::optional<std::pair<std::string, std::string_view>> SplitScheme(std::string_view address) {
  const size_t colon = address.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  return std::make_pair(Lower(address.substr(0, colon)), address.substr(colon + 3));
}

bool HasHost(std::string_view rest) {
  const size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

// "%" not followed by two hex digits is taken as a plain percent sign.
bool IsEscape(std::string_view text, size_t at) {
  return at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
         std::isxdigit(static_cast<unsigned char>(text[at + 2]));
}

// Existing escapes survive, so a second pass changes nothing: "a%20b" stays as it is, while "100%"
// becomes "100%25". Url::Encode would turn "%20" into "%2520".
std::string EscapeForAddress(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%' && !IsEscape(text, i))
      AppendEscaped(out, c);
    else if (AllowedInAddress(c))
      out += static_cast<char>(c);
    else
      AppendEscaped(out, c);
  }
  return out;
}

}  // namespace

std::string Url::Encode(std::string_view component) {
  std::string out;
  for (const char ch : component) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c))
      out += ch;
    else
      AppendEscaped(out, c);
  }
  return out;
}

bool Url::IsWeb(std::string_view address) {
  const auto split = SplitScheme(address);
  if (!split || (split->first != "http" && split->first != "https") || !HasHost(split->second)) return false;
  // Refuses control characters, spaces and bytes outside ASCII; such text has to be escaped first.
  return std::none_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= ' ' || c >= 0x7f;
  });
}

std::optional<std::string> Url::ForBrowser(std::string_view address) {
  const auto split = SplitScheme(address);
  if (!split) return std::nullopt;
  const auto& [scheme, rest] = *split;
  std::string web;
  if (scheme == "http" || scheme == "https") {
    web = scheme + "://" + std::string(rest);
  } else if (scheme == "market") {
    static constexpr std::string_view kDetails = "details?", kSearch = "search?";
    if (rest.starts_with(kDetails))
      web = "https://play.google.com/store/apps/details?" + std::string(rest.substr(kDetails.size()));
    else if (rest.starts_with(kSearch))
      web = "https://play.google.com/store/search?" + std::string(rest.substr(kSearch.size()));
    else
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  std::string escaped = EscapeForAddress(web);
  if (!IsWeb(escaped)) return std::nullopt;
  return escaped;
}

// Leaves exactly one slash at the seam: "a/" and "/b" give "a/b". An empty path leaves a trailing
// slash.
std::string Url::Join(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(base) + "/" + std::string(path);
}

}  // namespace engine
