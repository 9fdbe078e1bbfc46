#include "platform/poslink/poslink_codec.h"

#include <stdexcept>

const PosLinkCodec& PosLinkCodec::transaction() {
  static const PosLinkCodec codec(PosLinkApiSchema::transaction());
  return codec;
}

const PosLinkCodec& PosLinkCodec::batch() {
  static const PosLinkCodec codec(PosLinkApiSchema::batch());
  return codec;
}

void PosLinkCodec::writeValue(QByteArray& buffer, const ChannelValue& value) const {
  const PosLinkRecordPtr record = asPosLinkRecord(value);
  if (!record) {
    StandardMessageCodec::writeValue(buffer, value);
    return;
  }
  if (&record->schema() != &schema_) throw std::invalid_argument("a record of another POSLink interface");
  buffer.append(static_cast<char>(record->typeByte()));
  writeValue(buffer, ChannelValue(record->encode()));
}

ChannelValue PosLinkCodec::readValueOfType(quint8 type, ChannelReader& reader) const {
  const std::optional<int> index = schema_.classOfTypeByte(type);
  if (!index) return StandardMessageCodec::readValueOfType(type, reader);
  const ChannelValue map = readValue(reader);
  const QString& name = schema_.classes()[static_cast<std::size_t>(*index)].name;
  if (map.isNull()) throw std::invalid_argument((name + QStringLiteral(" arrived as null")).toStdString());
  return ChannelValue(ChannelValue::Custom(PosLinkRecord::decode(schema_, name, map)));
}
