#pragma once

#include "platform/channels/standard_message_codec.h"
#include "platform/poslink/poslink_record.h"

// The standard codec of one POSLink interface with a type byte per record
// class: a record that stands as a value by itself (the message's request,
// the reply's result, a list element) is its type byte and then its map.
class PosLinkCodec : public StandardMessageCodec {
 public:
  explicit PosLinkCodec(const PosLinkApiSchema& schema) : schema_(schema) {}

  static const PosLinkCodec& transaction();
  static const PosLinkCodec& batch();

  void writeValue(QByteArray& buffer, const ChannelValue& value) const override;
  // Throws std::invalid_argument when a record's type byte is followed by
  // null or by a map that does not read as its class.
  ChannelValue readValueOfType(quint8 type, ChannelReader& reader) const override;

 private:
  const PosLinkApiSchema& schema_;
};
