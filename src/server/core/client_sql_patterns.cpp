#include "server/core/client_sql_patterns.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Once in so many steps a match asks whether its statement has run out of time.
constexpr unsigned kClientPatternCheckSteps = 1024;

std::atomic<bool (*)()> gClientPatternExpired{nullptr};

struct ClientPatternKind {
  bool glob;
};
const ClientPatternKind kClientPatternLike{false};
const ClientPatternKind kClientPatternGlob{true};

// One character of UTF-8 text read as SQLite reads it: the bits of a lead
// byte and of the continuation bytes after it, a malformed or surrogate
// sequence read as U+FFFD.
uint32_t clientPatternCharacter(const unsigned char*& at, const unsigned char* end) {
  uint32_t c = *at++;
  if (c < 0xC0) return c;
  if (c < 0xE0)
    c -= 0xC0;
  else if (c < 0xF0)
    c -= 0xE0;
  else if (c < 0xF8)
    c -= 0xF0;
  else if (c < 0xFC)
    c -= 0xF8;
  else if (c < 0xFE)
    c -= 0xFC;
  else
    c = 0;
  while (at < end && (*at & 0xC0) == 0x80) c = (c << 6) + (0x3F & *at++);
  if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE) c = 0xFFFD;
  return c;
}

uint32_t clientPatternLower(uint32_t c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// A pattern cut into what each place of it takes: any run of characters,
// one character, a given character, or one of a set.
struct ClientPatternToken {
  enum Kind { anyRun, one, literal, oneOf } kind;
  uint32_t c = 0;
  size_t set = 0;
};
struct ClientPatternSet {
  bool invert = false;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // single characters as c..c
};
struct ClientPattern {
  std::vector<ClientPatternToken> tokens;
  std::vector<ClientPatternSet> sets;
  bool noCase = false;
};

// The tokens of a pattern; none when no text can match it (an escape at its
// end, a set left open), as SQLite answers no match whenever it gets there.
std::optional<ClientPattern> clientPatternParse(const unsigned char* at, const unsigned char* end, bool glob,
                                                uint32_t escape) {
  ClientPattern pattern;
  pattern.noCase = !glob;
  const uint32_t anyRun = glob ? '*' : '%';
  const uint32_t one = glob ? '?' : '_';
  while (at < end) {
    const uint32_t c = clientPatternCharacter(at, end);
    if (!glob && escape != 0 && c == escape) {
      if (at >= end) return std::nullopt;
      pattern.tokens.push_back({ClientPatternToken::literal, clientPatternCharacter(at, end)});
    } else if (c == anyRun) {
      if (pattern.tokens.empty() || pattern.tokens.back().kind != ClientPatternToken::anyRun)
        pattern.tokens.push_back({ClientPatternToken::anyRun});
    } else if (c == one) {
      pattern.tokens.push_back({ClientPatternToken::one});
    } else if (glob && c == '[') {
      ClientPatternSet set;
      if (at >= end) return std::nullopt;
      uint32_t c2 = clientPatternCharacter(at, end);
      if (c2 == '^') {
        set.invert = true;
        if (at >= end) return std::nullopt;
        c2 = clientPatternCharacter(at, end);
      }
      if (c2 == ']') {
        set.ranges.emplace_back(']', ']');
        if (at >= end) return std::nullopt;
        c2 = clientPatternCharacter(at, end);
      }
      uint32_t prior = 0;
      while (c2 != ']') {
        if (c2 == '-' && at < end && *at != ']' && prior > 0) {
          const uint32_t last = clientPatternCharacter(at, end);
          set.ranges.emplace_back(prior, last);
          prior = 0;
        } else {
          set.ranges.emplace_back(c2, c2);
          prior = c2;
        }
        if (at >= end) return std::nullopt;
        c2 = clientPatternCharacter(at, end);
      }
      pattern.sets.push_back(std::move(set));
      pattern.tokens.push_back({ClientPatternToken::oneOf, 0, pattern.sets.size() - 1});
    } else {
      pattern.tokens.push_back({ClientPatternToken::literal, c});
    }
  }
  return pattern;
}

bool clientPatternTakes(const ClientPattern& pattern, const ClientPatternToken& token, uint32_t c) {
  switch (token.kind) {
    case ClientPatternToken::one:
      return true;
    case ClientPatternToken::literal:
      return c == token.c || (pattern.noCase && c < 0x80 && token.c < 0x80 &&
                              clientPatternLower(c) == clientPatternLower(token.c));
    case ClientPatternToken::oneOf: {
      const ClientPatternSet& set = pattern.sets[token.set];
      bool seen = false;
      for (const auto& [first, last] : set.ranges) seen = seen || (c >= first && c <= last);
      return seen != set.invert;
    }
    case ClientPatternToken::anyRun:
      break;
  }
  return false;
}

enum class ClientPatternMatch { no, yes, expired };

// Every place but a run takes exactly one character, so a failed place goes
// back only to the last run, one character further: at most the product of
// the lengths in steps.
ClientPatternMatch clientPatternMatch(const ClientPattern& pattern, const unsigned char* text,
                                      const unsigned char* end) {
  const std::vector<ClientPatternToken>& tokens = pattern.tokens;
  bool (*const expired)() = gClientPatternExpired.load();
  size_t place = 0;
  const unsigned char* at = text;
  std::optional<size_t> runPlace;
  const unsigned char* runAt = nullptr;
  unsigned steps = 0;
  while (at < end) {
    if (++steps % kClientPatternCheckSteps == 0 && expired && expired()) return ClientPatternMatch::expired;
    if (place < tokens.size() && tokens[place].kind == ClientPatternToken::anyRun) {
      runPlace = ++place;
      runAt = at;
      continue;
    }
    const unsigned char* next = at;
    const uint32_t c = clientPatternCharacter(next, end);
    if (place < tokens.size() && clientPatternTakes(pattern, tokens[place], c)) {
      ++place;
      at = next;
      continue;
    }
    if (!runPlace) return ClientPatternMatch::no;
    place = *runPlace;
    clientPatternCharacter(runAt, end);
    at = runAt;
  }
  while (place < tokens.size() && tokens[place].kind == ClientPatternToken::anyRun) ++place;
  return place == tokens.size() ? ClientPatternMatch::yes : ClientPatternMatch::no;
}

// A text argument up to its first zero byte, where SQLite's own match ends it.
std::pair<const unsigned char*, const unsigned char*> clientPatternText(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  if (!text) return {nullptr, nullptr};
  return {text, text + std::strlen(reinterpret_cast<const char*>(text))};
}

void clientPatternFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* kind = static_cast<const ClientPatternKind*>(sqlite3_user_data(context));
  // A build of the database that matches no blob is followed.
  static const bool noBlobs = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") != 0;
  if (noBlobs && (sqlite3_value_type(argv[0]) == SQLITE_BLOB || sqlite3_value_type(argv[1]) == SQLITE_BLOB)) {
    sqlite3_result_int(context, 0);
    return;
  }
  const auto [pattern, patternEnd] = clientPatternText(argv[0]);
  const auto [text, textEnd] = clientPatternText(argv[1]);
  sqlite3* db = sqlite3_context_db_handle(context);
  if (sqlite3_value_bytes(argv[0]) > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
    sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
    return;
  }
  uint32_t escape = 0;
  if (argc == 3) {
    const auto [given, givenEnd] = clientPatternText(argv[2]);
    if (!given) return;
    const unsigned char* at = given;
    if (at < givenEnd) escape = clientPatternCharacter(at, givenEnd);
    if (given == givenEnd || at != givenEnd) {
      sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
      return;
    }
  }
  if (!pattern || !text) return;
  const std::optional<ClientPattern> parsed = clientPatternParse(pattern, patternEnd, kind->glob, escape);
  if (!parsed) {
    sqlite3_result_int(context, 0);
    return;
  }
  switch (clientPatternMatch(*parsed, text, textEnd)) {
    case ClientPatternMatch::yes:
      sqlite3_result_int(context, 1);
      return;
    case ClientPatternMatch::no:
      sqlite3_result_int(context, 0);
      return;
    case ClientPatternMatch::expired:
      sqlite3_result_error(context, "interrupted", -1);
      return;
  }
}

}  // namespace

namespace ClientSqlPatterns {

void install(sqlite3* db, bool (*expired)()) {
  gClientPatternExpired.store(expired);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  auto* like = const_cast<ClientPatternKind*>(&kClientPatternLike);
  auto* glob = const_cast<ClientPatternKind*>(&kClientPatternGlob);
  sqlite3_create_function_v2(db, "like", 2, flags, like, &clientPatternFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "like", 3, flags, like, &clientPatternFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "glob", 2, flags, glob, &clientPatternFunction, nullptr, nullptr, nullptr);
}

}  // namespace ClientSqlPatterns
