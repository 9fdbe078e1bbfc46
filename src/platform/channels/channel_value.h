#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/json.h"

struct ChannelValue;
using ChannelList = std::vector<ChannelValue>;
// Entries in the order they travel; keys need not be texts.
using ChannelMap = std::vector<std::pair<ChannelValue, ChannelValue>>;

// A value that an extended codec writes behind a type byte of its own.
class ChannelCustomValue {
 public:
  virtual ~ChannelCustomValue() = default;
  virtual bool equals(const ChannelCustomValue& other) const = 0;
};

// One value of the platform channels' standard encoding.
struct ChannelValue {
  using Custom = std::shared_ptr<const ChannelCustomValue>;
  std::variant<std::monostate, bool, qint64, double, QString, QByteArray, ChannelList, ChannelMap, Custom> v;

  ChannelValue() = default;
  ChannelValue(std::nullptr_t) {}
  ChannelValue(bool b) : v(b) {}
  ChannelValue(int i) : v(static_cast<qint64>(i)) {}
  ChannelValue(qint64 i) : v(i) {}
  ChannelValue(double d) : v(d) {}
  ChannelValue(QString s) : v(std::move(s)) {}
  ChannelValue(const char* s) : v(QString::fromUtf8(s)) {}
  ChannelValue(QByteArray b) : v(std::move(b)) {}
  ChannelValue(ChannelList l) : v(std::move(l)) {}
  ChannelValue(ChannelMap m) : v(std::move(m)) {}
  ChannelValue(Custom c) : v(std::move(c)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v); }
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <typename T>
  const T& as() const {
    return std::get<T>(v);
  }
  // The entry under a text key of a map; null when absent or not a map.
  const ChannelValue& at(const QString& key) const;
  bool contains(const QString& key) const;

  // Byte arrays travel as JSON binary values, maps need text keys.
  static ChannelValue fromJson(const Json& value);
  // Throws std::invalid_argument for a custom value or a map key that is not a text.
  Json toJson() const;

  friend bool operator==(const ChannelValue& a, const ChannelValue& b);
};

// A map with text keys, entries in the order given.
ChannelValue channelMap(std::initializer_list<std::pair<const char*, ChannelValue>> entries);
