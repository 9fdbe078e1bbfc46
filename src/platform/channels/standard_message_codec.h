#pragma once

#include <QByteArray>

#include "platform/channels/channel_value.h"

// Reads one incoming message front to back. Running past its end throws
// std::out_of_range.
class ChannelReader {
 public:
  explicit ChannelReader(const QByteArray& bytes) : bytes_(bytes) {}

  quint8 byte();
  QByteArray take(qsizetype count);
  quint32 size();
  void align(int alignment);
  bool atEnd() const { return position_ >= bytes_.size(); }

 private:
  const QByteArray& bytes_;
  qsizetype position_ = 0;
};

// The standard encoding of the platform channels: one type byte per value
// (0 null, 1 true, 2 false, 3 int32, 4 int64, 6 float64, 7 text, 8 bytes,
// 12 list, 13 map), sizes in one byte below 254, else 254 and two bytes or
// 255 and four, little-endian, reals aligned to 8 from the message start.
// An extending codec takes the type bytes from 128 for its own values by
// overriding the two virtual operations.
class StandardMessageCodec {
 public:
  virtual ~StandardMessageCodec() = default;

  QByteArray encodeMessage(const ChannelValue& value) const;
  // An empty message reads as null. Throws std::invalid_argument on bytes
  // that are not one complete value.
  ChannelValue decodeMessage(const QByteArray& bytes) const;

  virtual void writeValue(QByteArray& buffer, const ChannelValue& value) const;
  ChannelValue readValue(ChannelReader& reader) const;
  virtual ChannelValue readValueOfType(quint8 type, ChannelReader& reader) const;

  static void writeSize(QByteArray& buffer, quint32 size);
  static void writeAlignment(QByteArray& buffer, int alignment);
};
