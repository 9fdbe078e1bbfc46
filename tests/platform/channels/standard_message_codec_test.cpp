#include <gtest/gtest.h>

#include "platform/channels/method_channel.h"
#include "platform/channels/platform_exception.h"
#include "platform/channels/standard_message_codec.h"

namespace {

const StandardMessageCodec codec;

QByteArray hex(const char* text) {
  return QByteArray::fromHex(text);
}

struct EncodingCase {
  const char* name;
  ChannelValue value;
  QByteArray bytes;
};

// The bytes the native side of the channels reads; any deviation breaks
// every SDK call, so each form is pinned.
TEST(StandardMessageCodec, WritesEachKindInTheChannelsByteForm) {
  const QString long254(254, u'a');
  const std::vector<EncodingCase> cases = {
      {"null", ChannelValue(), hex("00")},
      {"true", ChannelValue(true), hex("01")},
      {"false", ChannelValue(false), hex("02")},
      {"int32", ChannelValue(100), hex("0364000000")},
      {"negative int32", ChannelValue(-1), hex("03ffffffff")},
      {"int64", ChannelValue(qint64(1) << 40), hex("040000000000010000")},
      {"real aligned to 8", ChannelValue(1.5), hex("0600000000000000000000000000f83f")},
      {"text", ChannelValue("Sale"), hex("070453616c65")},
      {"utf-8 text", ChannelValue(QStringLiteral("тг")), hex("0704d182d0b3")},
      {"bytes", ChannelValue(QByteArray("\x89P", 2)), hex("08028950")},
      {"list", ChannelValue(ChannelList{1, "a"}), hex("0c020301000000070161")},
      {"map", channelMap({{"k", nullptr}}), hex("0d0107016b00")},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(codec.encodeMessage(c.value).toHex(), c.bytes.toHex()) << c.name;
    EXPECT_EQ(codec.decodeMessage(c.bytes), c.value) << c.name;
  }
  // Sizes of 254 and more take a marker byte and two little-endian bytes.
  const QByteArray longText = codec.encodeMessage(ChannelValue(long254));
  EXPECT_EQ(longText.left(4).toHex(), QByteArray("07fefe00"));
  EXPECT_EQ(codec.decodeMessage(longText), ChannelValue(long254));
}

TEST(StandardMessageCodec, ARealInsideAListIsAlignedFromTheMessageStart) {
  const ChannelValue value(ChannelList{ChannelValue(0.5)});
  const QByteArray bytes = codec.encodeMessage(value);
  // list, count, real marker, five pad bytes, eight bytes of the real.
  EXPECT_EQ(bytes.size(), 16);
  EXPECT_EQ(codec.decodeMessage(bytes), value);
}

TEST(StandardMessageCodec, BrokenMessagesFailInsteadOfReadingGarbage) {
  for (const char* broken : {"07", "0705616263", "0c02", "63", "0100"})
    EXPECT_THROW(codec.decodeMessage(hex(broken)), std::invalid_argument) << broken;
}

TEST(StandardMethodCodec, ErrorRepliesBecomePlatformExceptionsWithTheirCode) {
  const StandardMethodCodec methods(codec);
  const auto [method, arguments] =
      methods.decodeMethodCall(methods.encodeMethodCall("startSale", channelMap({{"amount", "100.0"}})));
  EXPECT_EQ(method, QStringLiteral("startSale"));
  EXPECT_EQ(arguments.at(QStringLiteral("amount")), ChannelValue("100.0"));

  EXPECT_EQ(methods.decodeEnvelope(methods.encodeSuccessEnvelope(ChannelValue("ok"))), ChannelValue("ok"));
  try {
    methods.decodeEnvelope(methods.encodeErrorEnvelope("E42", QStringLiteral("card removed")));
    FAIL() << "an error reply must throw";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.code, QStringLiteral("E42"));
    EXPECT_EQ(e.message, QStringLiteral("card removed"));
  }
  EXPECT_THROW(methods.decodeEnvelope(hex("07")), std::invalid_argument);
}

}  // namespace
