#include <gtest/gtest.h>

#include "platform/channels/platform_exception.h"
#include "platform/poslink/poslink_codec.h"

namespace {

using Kind = PosLinkApiSchema::Kind;

QByteArray hexPoslinkCodec(const char* text) {
  return QByteArray::fromHex(text);
}

// Every field set: texts, flags, the last value of each enumeration, nested
// records filled the same way, lists of one record and one null.
std::shared_ptr<PosLinkRecord> filled(const PosLinkApiSchema& schema, const QString& name, int depth = 0) {
  auto record = std::make_shared<PosLinkRecord>(schema, name);
  for (const PosLinkApiSchema::Field& field : schema.classes()[std::size_t(schema.classIndex(name))].fields) {
    const auto& typeName = [&] {
      return field.kind == Kind::enumeration ? schema.enums()[std::size_t(field.type)].name
                                             : schema.classes()[std::size_t(field.type)].name;
    };
    switch (field.kind) {
      case Kind::text:
        record->setText(field.name, field.name + QStringLiteral("-") + QString::number(depth));
        break;
      case Kind::flag:
        record->setFlag(field.name, depth % 2 == 0);
        break;
      case Kind::enumeration:
        record->setEnum(field.name, schema.enums()[std::size_t(field.type)].values.back());
        break;
      case Kind::record:
        if (depth < 3) record->setRecord(field.name, filled(schema, typeName(), depth + 1));
        break;
      case Kind::recordList:
        if (depth < 3)
          record->setList(
              field.name,
              ChannelList{ChannelValue(ChannelValue::Custom(filled(schema, typeName(), depth + 1))),
                          ChannelValue()});
        break;
      case Kind::textList:
        record->setList(field.name, ChannelList{"a", ChannelValue()});
        break;
    }
  }
  return record;
}

ChannelValue asValue(PosLinkRecordPtr record) {
  return ChannelValue(ChannelValue::Custom(std::move(record)));
}

TEST(PosLinkCodec, EveryRecordOfBothInterfacesRoundTripsFilledAndEmpty) {
  for (const PosLinkCodec* codec : {&PosLinkCodec::transaction(), &PosLinkCodec::batch()}) {
    const PosLinkApiSchema& schema =
        codec == &PosLinkCodec::batch() ? PosLinkApiSchema::batch() : PosLinkApiSchema::transaction();
    for (const PosLinkApiSchema::Class& c : schema.classes()) {
      for (const ChannelValue& value :
           {asValue(filled(schema, c.name)), asValue(std::make_shared<PosLinkRecord>(schema, c.name))}) {
        const QByteArray bytes = codec->encodeMessage(value);
        EXPECT_EQ(quint8(bytes[0]), c.typeByte) << c.name.toStdString();
        EXPECT_EQ(codec->decodeMessage(bytes), value) << c.name.toStdString();
      }
    }
  }
}

TEST(PosLinkCodec, TypeBytesFollowTheClassNamesInCharacterOrder) {
  const PosLinkApiSchema& tx = PosLinkApiSchema::transaction();
  const PosLinkApiSchema& batch = PosLinkApiSchema::batch();
  ASSERT_EQ(tx.classes().size(), 58u);
  ASSERT_EQ(batch.classes().size(), 19u);
  EXPECT_EQ(tx.enums().size(), 52u);
  const std::vector<std::pair<QString, int>> pinned = {
      {"TransactionAccountRequest", 128},  {"TransactionAdditionalResponseData", 130},
      {"TransactionDoCreditRequest", 147}, {"TransactionDoCreditResponse", 148},
      {"TransactionTaxDetail", 179},       {"TransactionVasResponse", 185}};
  for (const auto& [name, byte] : pinned)
    EXPECT_EQ(tx.classes()[std::size_t(tx.classIndex(name))].typeByte, byte) << name.toStdString();
  EXPECT_EQ(batch.classes()[std::size_t(batch.classIndex("BatchBatchCloseRequest"))].typeByte, 130);
  EXPECT_EQ(batch.classes()[std::size_t(batch.classIndex("BatchTotalCount"))].typeByte, 146);
}

TEST(PosLinkCodec, NestedRecordsAreBareMapsAndListElementsCarryTheirTypeByte) {
  const PosLinkApiSchema& schema = PosLinkApiSchema::transaction();
  auto behavior = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionTransactionBehavior"));
  behavior->setRecord(QStringLiteral("acceptedCardType"),
                      std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionCardTypeBitmap")));
  behavior->setText(QStringLiteral("forceDuplicate"), QStringLiteral("Y"));
  const ChannelMap map = behavior->encode();
  EXPECT_TRUE(map[4].second.is<ChannelMap>()) << "a record field travels as its map";
  EXPECT_EQ(map[4].second.as<ChannelMap>().size(), 22u);

  auto commercial = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionCommercialRequest"));
  commercial->setList(
      QStringLiteral("taxDetails"),
      ChannelList{asValue(std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionTaxDetail")))});
  const QByteArray bytes = PosLinkCodec::transaction().encodeMessage(asValue(commercial));
  // ... "taxDetails" key, list of one, then the element's own type byte 179.
  EXPECT_TRUE(bytes.contains(QByteArray("taxDetails") + hexPoslinkCodec("0c01b3")));
  EXPECT_EQ(PosLinkCodec::transaction().decodeMessage(bytes), asValue(commercial));
}

TEST(PosLinkCodec, ReadsMissingKeysAsUnsetAndIgnoresUnknownOnes) {
  const PosLinkApiSchema& schema = PosLinkApiSchema::transaction();
  const auto response = PosLinkRecord::decode(schema, QStringLiteral("TransactionDoCreditResponse"),
                                              channelMap({{"responseCode", "000000"},
                                                          {"responseMessage", "OK"},
                                                          {"hostInformation", nullptr},
                                                          {"extra", 5}}));
  EXPECT_EQ(response->text(QStringLiteral("responseMessage")), QStringLiteral("OK"));
  EXPECT_FALSE(response->record(QStringLiteral("hostInformation")));
  EXPECT_FALSE(response->isSet(QStringLiteral("transactionType")));
}

struct BadValue {
  const char* what;
  const char* className;
  ChannelValue map;
};

TEST(PosLinkCodec, ValuesOfTheWrongKindFailTheWholeRead) {
  const std::vector<BadValue> cases = {
      {"a number for a text", "TransactionAmountRequest", channelMap({{"transactionAmount", 10}})},
      {"a flag sent as 1", "TransactionEntryModeBitmap", channelMap({{"chip", 1}})},
      {"position 45 of 45 values", "TransactionOriginal", channelMap({{"transactionType", 45}})},
      {"a record field that is a list", "TransactionDoCreditResponse",
       channelMap({{"hostInformation", ChannelList{}}})},
      {"a list field that is a map", "TransactionVasResponse", channelMap({{"vasData", channelMap({})}})},
      {"a list of texts holding a number", "TransactionVasResponse",
       channelMap({{"vasData", ChannelList{1}}})},
      {"not a map at all", "TransactionTraceRequest", ChannelValue("x")},
  };
  for (const BadValue& c : cases)
    EXPECT_THROW(PosLinkRecord::decode(PosLinkApiSchema::transaction(), c.className, c.map),
                 std::invalid_argument)
        << c.what;
  // The last position of the enumeration is still a value.
  EXPECT_EQ(PosLinkRecord::decode(PosLinkApiSchema::transaction(), "TransactionOriginal",
                                  channelMap({{"transactionType", 44}}))
                ->enumText(QStringLiteral("transactionType")),
            QStringLiteral("TransactionTransactionType.Reversal"));
}

TEST(PosLinkCodec, ATorRecordTypeOutsideItsEnumerationFailsTheBatchReply) {
  const PosLinkCodec& codec = PosLinkCodec::batch();
  const auto tor = [&](int recordType) {
    QByteArray bytes;
    bytes.append(char(144));
    codec.writeValue(bytes, channelMap({{"recordType", recordType}}));
    return bytes;
  };
  const PosLinkRecordPtr two = asPosLinkRecord(codec.decodeMessage(tor(2)));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->enumName(QStringLiteral("recordType")), QStringLiteral("EmvSecondGacReversal"));
  EXPECT_THROW(codec.decodeMessage(tor(3)), std::invalid_argument);
  // A type byte of the table followed by null is no record.
  EXPECT_THROW(codec.decodeMessage(hexPoslinkCodec("9000")), std::invalid_argument);
  // Bytes outside the table are the standard encoding's.
  EXPECT_THROW(codec.decodeMessage(hexPoslinkCodec("ba00")), std::invalid_argument);
}

}  // namespace
