#include "platform/channels/standard_message_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

enum Type : quint8 {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 6,
  kString = 7,
  kUint8List = 8,
  kInt32List = 9,
  kInt64List = 10,
  kFloat64List = 11,
  kList = 12,
  kMap = 13,
  kFloat32List = 14,
};

template <typename T>
void appendLittleEndian(QByteArray& buffer, T value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) std::reverse(raw, raw + sizeof(T));
  buffer.append(raw, sizeof(T));
}

template <typename T>
T readLittleEndian(ChannelReader& reader) {
  QByteArray raw = reader.take(sizeof(T));
  if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) std::reverse(raw.begin(), raw.end());
  T value;
  std::memcpy(&value, raw.constData(), sizeof(T));
  return value;
}

template <typename T>
ChannelValue readNumberList(ChannelReader& reader, int alignment) {
  const quint32 count = reader.size();
  reader.align(alignment);
  ChannelList list;
  for (quint32 i = 0; i < count; ++i) {
    if constexpr (std::is_floating_point_v<T>)
      list.emplace_back(static_cast<double>(readLittleEndian<T>(reader)));
    else
      list.emplace_back(static_cast<qint64>(readLittleEndian<T>(reader)));
  }
  return ChannelValue(std::move(list));
}

}  // namespace

quint8 ChannelReader::byte() {
  if (position_ >= bytes_.size()) throw std::out_of_range("message ends early");
  return static_cast<quint8>(bytes_[position_++]);
}

QByteArray ChannelReader::take(qsizetype count) {
  if (count < 0 || position_ + count > bytes_.size()) throw std::out_of_range("message ends early");
  QByteArray part = bytes_.mid(position_, count);
  position_ += count;
  return part;
}

quint32 ChannelReader::size() {
  const quint8 first = byte();
  if (first < 254) return first;
  if (first == 254) return readLittleEndian<quint16>(*this);
  return readLittleEndian<quint32>(*this);
}

void ChannelReader::align(int alignment) {
  const qsizetype rest = position_ % alignment;
  if (rest != 0) take(alignment - rest);
}

void StandardMessageCodec::writeSize(QByteArray& buffer, quint32 size) {
  if (size < 254) {
    buffer.append(static_cast<char>(size));
  } else if (size <= 0xffff) {
    buffer.append(static_cast<char>(254));
    appendLittleEndian<quint16>(buffer, static_cast<quint16>(size));
  } else {
    buffer.append(static_cast<char>(255));
    appendLittleEndian<quint32>(buffer, size);
  }
}

void StandardMessageCodec::writeAlignment(QByteArray& buffer, int alignment) {
  while (buffer.size() % alignment != 0) buffer.append('\0');
}

QByteArray StandardMessageCodec::encodeMessage(const ChannelValue& value) const {
  QByteArray buffer;
  writeValue(buffer, value);
  return buffer;
}

ChannelValue StandardMessageCodec::decodeMessage(const QByteArray& bytes) const {
  if (bytes.isEmpty()) return ChannelValue();
  ChannelReader reader(bytes);
  ChannelValue value;
  try {
    value = readValue(reader);
  } catch (const std::out_of_range&) {
    throw std::invalid_argument("Message corrupted");
  }
  if (!reader.atEnd()) throw std::invalid_argument("Message corrupted");
  return value;
}

void StandardMessageCodec::writeValue(QByteArray& buffer, const ChannelValue& value) const {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          buffer.append(static_cast<char>(kNull));
        } else if constexpr (std::is_same_v<T, bool>) {
          buffer.append(static_cast<char>(x ? kTrue : kFalse));
        } else if constexpr (std::is_same_v<T, qint64>) {
          if (x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max()) {
            buffer.append(static_cast<char>(kInt32));
            appendLittleEndian<qint32>(buffer, static_cast<qint32>(x));
          } else {
            buffer.append(static_cast<char>(kInt64));
            appendLittleEndian<qint64>(buffer, x);
          }
        } else if constexpr (std::is_same_v<T, double>) {
          buffer.append(static_cast<char>(kFloat64));
          writeAlignment(buffer, 8);
          appendLittleEndian<double>(buffer, x);
        } else if constexpr (std::is_same_v<T, QString>) {
          const QByteArray text = x.toUtf8();
          buffer.append(static_cast<char>(kString));
          writeSize(buffer, static_cast<quint32>(text.size()));
          buffer.append(text);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
          buffer.append(static_cast<char>(kUint8List));
          writeSize(buffer, static_cast<quint32>(x.size()));
          buffer.append(x);
        } else if constexpr (std::is_same_v<T, ChannelList>) {
          buffer.append(static_cast<char>(kList));
          writeSize(buffer, static_cast<quint32>(x.size()));
          for (const ChannelValue& element : x) writeValue(buffer, element);
        } else if constexpr (std::is_same_v<T, ChannelMap>) {
          buffer.append(static_cast<char>(kMap));
          writeSize(buffer, static_cast<quint32>(x.size()));
          for (const auto& [key, entry] : x) {
            writeValue(buffer, key);
            writeValue(buffer, entry);
          }
        } else {
          throw std::invalid_argument("the standard codec cannot write this value");
        }
      },
      value.v);
}

ChannelValue StandardMessageCodec::readValue(ChannelReader& reader) const {
  return readValueOfType(reader.byte(), reader);
}

ChannelValue StandardMessageCodec::readValueOfType(quint8 type, ChannelReader& reader) const {
  switch (type) {
    case kNull:
      return ChannelValue();
    case kTrue:
      return ChannelValue(true);
    case kFalse:
      return ChannelValue(false);
    case kInt32:
      return ChannelValue(static_cast<qint64>(readLittleEndian<qint32>(reader)));
    case kInt64:
      return ChannelValue(readLittleEndian<qint64>(reader));
    case kFloat64:
      reader.align(8);
      return ChannelValue(readLittleEndian<double>(reader));
    case kString:
      return ChannelValue(QString::fromUtf8(reader.take(reader.size())));
    case kUint8List:
      return ChannelValue(reader.take(reader.size()));
    case kInt32List:
      return readNumberList<qint32>(reader, 4);
    case kInt64List:
      return readNumberList<qint64>(reader, 8);
    case kFloat32List:
      return readNumberList<float>(reader, 4);
    case kFloat64List:
      return readNumberList<double>(reader, 8);
    case kList: {
      const quint32 count = reader.size();
      ChannelList list;
      for (quint32 i = 0; i < count; ++i) list.push_back(readValue(reader));
      return ChannelValue(std::move(list));
    }
    case kMap: {
      const quint32 count = reader.size();
      ChannelMap map;
      for (quint32 i = 0; i < count; ++i) {
        ChannelValue key = readValue(reader);
        ChannelValue value = readValue(reader);
        map.emplace_back(std::move(key), std::move(value));
      }
      return ChannelValue(std::move(map));
    }
    default:
      throw std::invalid_argument("Message corrupted: unknown type byte " + std::to_string(type));
  }
}
