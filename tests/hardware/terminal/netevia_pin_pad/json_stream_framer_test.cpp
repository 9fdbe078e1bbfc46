/*
 * Feeds the chunks of each case to a fresh JsonStreamFramer and compares the objects it hands out,
 * wherever the chunk borders fall.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/netevia_pin_pad/json_stream_framer.h"

namespace {

// What a device writes, chunk by chunk, and the messages read from it.
TEST(JsonStreamFramerTest, ChunksAreCutIntoWholeObjects) {
  struct Case {
    const char* name;
    std::vector<QByteArray> chunks;
    std::vector<const char*> messages;
  };
  // Text that is no JSON and an object that closes but cannot be parsed both come out as an empty
  // object, so the reader still gets a message for them.
  const std::vector<Case> cases = {
      {"one object", {R"({"a":1})"}, {R"({"a":1})"}},
      {"split inside a string", {R"({"msg":"De)", R"(clined"})"}, {R"({"msg":"Declined"})"}},
      {"two in one chunk", {"{\"a\":1}\r\n{\"b\":2}"}, {R"({"a":1})", R"({"b":2})"}},
      {"one and a half, then the rest", {R"({"a":1}{"b":)", R"([1,{"c":2}]})"}, {R"({"a":1})", R"({"b":[1,{"c":2}]})"}},
      {"braces and quotes inside strings", {R"({"t":"}{\"]"})"}, {R"({"t":"}{\"]"})"}},
      {"split after an escape", {R"({"t":"a\)", R"("b"})"}, {R"({"t":"a\"b"})"}},
      {"text that is no JSON", {"hello"}, {"{}"}},
      {"broken object", {R"({"a":})"}, {"{}"}},
  };
  for (const Case& c : cases) {
    JsonStreamFramer framer;
    std::vector<std::string> read;
    for (const QByteArray& chunk : c.chunks) {
      for (const Json& message : framer.feed(chunk)) read.push_back(message.dump());
    }
    std::vector<std::string> expected;
    // Parsing and dumping the expected text gives both sides the same formatting.
    for (const char* message : c.messages) expected.push_back(Json::parse(message).dump());
    EXPECT_EQ(read, expected) << c.name;
    // Nothing may stay buffered after the last chunk, not even after unreadable text.
    EXPECT_FALSE(framer.pending()) << c.name;
  }
}

}  // namespace
