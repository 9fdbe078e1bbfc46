#include "platform/channels/channel_value.h"

#include <stdexcept>

const ChannelValue& ChannelValue::at(const QString& key) const {
  static const ChannelValue null;
  if (!is<ChannelMap>()) return null;
  for (const auto& [k, value] : as<ChannelMap>())
    if (k.is<QString>() && k.as<QString>() == key) return value;
  return null;
}

bool ChannelValue::contains(const QString& key) const {
  if (!is<ChannelMap>()) return false;
  for (const auto& entry : as<ChannelMap>())
    if (entry.first.is<QString>() && entry.first.as<QString>() == key) return true;
  return false;
}

ChannelValue ChannelValue::fromJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean:
      return ChannelValue(value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return ChannelValue(value.get<qint64>());
    case Json::value_t::number_float:
      return ChannelValue(value.get<double>());
    case Json::value_t::string:
      return ChannelValue(json::qs(value.get<std::string>()));
    case Json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return ChannelValue(
          QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    case Json::value_t::array: {
      ChannelList list;
      for (const Json& element : value) list.push_back(fromJson(element));
      return ChannelValue(std::move(list));
    }
    case Json::value_t::object: {
      ChannelMap map;
      for (auto it = value.begin(); it != value.end(); ++it)
        map.emplace_back(ChannelValue(json::qs(it.key())), fromJson(it.value()));
      return ChannelValue(std::move(map));
    }
    default:
      return ChannelValue();
  }
}

Json ChannelValue::toJson() const {
  return std::visit(
      [](const auto& x) -> Json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Json();
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64> ||
                             std::is_same_v<T, double>) {
          return Json(x);
        } else if constexpr (std::is_same_v<T, QString>) {
          return Json(json::utf8(x));
        } else if constexpr (std::is_same_v<T, QByteArray>) {
          return Json::binary(std::vector<std::uint8_t>(x.begin(), x.end()));
        } else if constexpr (std::is_same_v<T, ChannelList>) {
          Json list = Json::array();
          for (const ChannelValue& element : x) list.push_back(element.toJson());
          return list;
        } else if constexpr (std::is_same_v<T, ChannelMap>) {
          Json map = Json::object();
          for (const std::pair<ChannelValue, ChannelValue>& entry : x) {
            const ChannelValue& key = entry.first;
            if (!key.is<QString>()) throw std::invalid_argument("map key is not a text");
            map[json::utf8(key.as<QString>())] = entry.second.toJson();
          }
          return map;
        } else {
          throw std::invalid_argument("a record has no JSON form");
        }
      },
      v);
}

bool operator==(const ChannelValue& a, const ChannelValue& b) {
  if (a.v.index() != b.v.index()) return false;
  if (a.is<ChannelValue::Custom>()) {
    const auto& x = a.as<ChannelValue::Custom>();
    const auto& y = b.as<ChannelValue::Custom>();
    if (!x || !y) return x == y;
    return x->equals(*y);
  }
  return a.v == b.v;
}

ChannelValue channelMap(std::initializer_list<std::pair<const char*, ChannelValue>> entries) {
  ChannelMap map;
  for (const auto& [key, value] : entries) map.emplace_back(ChannelValue(QString::fromLatin1(key)), value);
  return ChannelValue(std::move(map));
}
