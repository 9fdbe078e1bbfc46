#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>

#include "domain/navigation/route_exception.h"
#include "domain/navigation/route_params.h"
#include "domain/navigation/route_types.h"
#include "core/json/json.h"

// An argument record is a plain struct whose static `fields()` lists its
// fields in declaration order, each with its name and, for a field the path
// carries, the path parameter. From that one list come the record's
// diagnostic text, the parameters it fills into its path, the record a page
// builds from its path parameters, and the map of field names to values that
// QML screens read and that navigations from QML hand back.

enum class PathParam {
  none,
  // Absent from the path: the navigation fails (missingParameter).
  required,
  // Absent from the path: the field keeps its default.
  ifPresent,
};

template <typename Record, typename T>
struct RouteField {
  const char* name;
  T Record::*member;
  const char* param = nullptr;
  PathParam use = PathParam::none;
};

template <typename Record, typename T>
constexpr RouteField<Record, T> field(const char* name, T Record::*member) {
  return {name, member};
}

// A field that the route's path carries as `param` (":param" in its path):
// text or a whole number, optional or not.
template <typename Record, typename T>
requires std::is_same_v<T, QString> || std::is_same_v<T, int> || std::is_same_v<T, std::optional<QString>> ||
    std::is_same_v<T, std::optional<int>>
constexpr RouteField<Record, T> pathField(const char* name, T Record::*member, const char* param,
                                          PathParam use = PathParam::required) {
  return {name, member, param, use};
}

template <typename Args>
concept RouteRecordType = requires {
  { Args::kRecord } -> std::convertible_to<const char*>;
  Args::fields();
};

namespace RouteRecord {

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsClosure : std::false_type {};
template <typename... A>
struct IsClosure<std::function<void(A...)>> : std::true_type {};

// The values a map of field names to values carries: text, flags, numbers,
// JSON and enumerations.
template <typename T>
concept MapValue = std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                   std::is_same_v<T, double> || std::is_same_v<T, Json> || std::is_enum_v<T>;

template <typename T>
struct ValueOf {
  using type = T;
};
template <typename T>
struct ValueOf<std::optional<T>> {
  using type = T;
};

// A record of another subsystem that the field holds as it is (a payment
// request, a device): it travels between C++ parts only, never through QML.
template <typename T>
concept InProcessValue = !MapValue<T> && !IsClosure<T>::value && !IsOptional<T>::value;

// Left out of the map QML sees, and never read back from it.
template <typename T>
constexpr bool stays_in_process = IsClosure<T>::value || InProcessValue<typename ValueOf<T>::type>;

inline QString valueText(const QString& v) {
  return v;
}
inline QString valueText(bool v) {
  return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString valueText(int v) {
  return QString::number(v);
}
inline QString valueText(double v) {
  return json::doubleText(v);
}
inline QString valueText(const Json& v) {
  return json::dump(v);
}
template <typename E>
requires std::is_enum_v<E> QString valueText(E v) {
  return QString::fromLatin1(enumText(v));
}
template <typename... A>
QString valueText(const std::function<void(A...)>& f) {
  return f ? QStringLiteral("Closure") : QStringLiteral("null");
}
// Such a record has no text form of its own.
template <InProcessValue T>
QString valueText(const T&) {
  return QStringLiteral("<record>");
}
template <typename T>
QString valueText(const std::optional<T>& v) {
  return v ? valueText(*v) : QStringLiteral("null");
}

inline QVariant toVariant(const QString& v) {
  return v;
}
inline QVariant toVariant(bool v) {
  return v;
}
inline QVariant toVariant(int v) {
  return v;
}
inline QVariant toVariant(double v) {
  return v;
}
QVariant toVariant(const Json& v);
Json jsonFromVariant(const QVariant& v);
template <typename E>
requires std::is_enum_v<E> QVariant toVariant(E v) {
  return static_cast<int>(v);
}

template <typename T>
T fromVariant(const QVariant& v) {
  if constexpr (std::is_same_v<T, QString>) {
    return v.toString();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v.toBool();
  } else if constexpr (std::is_same_v<T, int>) {
    return v.toInt();
  } else if constexpr (std::is_same_v<T, double>) {
    return v.toDouble();
  } else if constexpr (std::is_same_v<T, Json>) {
    return jsonFromVariant(v);
  } else {
    static_assert(std::is_enum_v<T>);
    return static_cast<T>(v.toInt());
  }
}

// Only text and whole numbers travel in a path.
template <typename T>
concept PathValue = std::is_same_v<T, int> || std::is_same_v<T, QString>;

template <typename T>
struct PathValueOf {
  static constexpr bool value = PathValue<T>;
};
template <typename T>
struct PathValueOf<std::optional<T>> {
  static constexpr bool value = PathValue<T>;
};

template <PathValue T>
QString paramText(const T& v) {
  if constexpr (std::is_same_v<T, int>) {
    return QString::number(v);
  } else {
    return v;
  }
}

template <PathValue T>
std::optional<T> readParam(const PathParams& params, const char* param, PathParam use, const QString& route) {
  const QString name = QString::fromLatin1(param);
  if (use == PathParam::required) {
    if constexpr (std::is_same_v<T, int>) {
      return RouteParams::integer(params, name, route);
    } else {
      return RouteParams::text(params, name, route);
    }
  }
  if constexpr (std::is_same_v<T, int>) {
    return RouteParams::optInteger(params, name, route);
  } else {
    return RouteParams::optText(params, name);
  }
}

template <typename Args, typename Fn>
void forEachField(Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f), ...); }, Args::fields());
}

}  // namespace detail

// "Name{field: value, ...}", the fields in declaration order.
template <RouteRecordType Args>
QString text(const Args& record) {
  QStringList parts;
  detail::forEachField<Args>([&](const auto& f) {
    parts << QString::fromLatin1(f.name) + QStringLiteral(": ") + detail::valueText(record.*(f.member));
  });
  return QString::fromLatin1(Args::kRecord) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
         QLatin1Char('}');
}

// The path parameters the record fills in: every path field that has a value.
template <RouteRecordType Args>
PathParams pathParams(const Args& record) {
  PathParams params;
  detail::forEachField<Args>([&](const auto& f) {
    const auto& value = record.*(f.member);
    using T = std::decay_t<decltype(value)>;
    if constexpr (detail::PathValueOf<T>::value) {
      if (!f.param) return;
      if constexpr (detail::IsOptional<T>::value) {
        if (value) params.insert(QString::fromLatin1(f.param), detail::paramText(*value));
      } else {
        params.insert(QString::fromLatin1(f.param), detail::paramText(value));
      }
    }
  });
  return params;
}

// The record of a page reached without one: the defaults, with the path
// fields read from the path parameters. Throws RouteException
// (missingParameter) for a required parameter that is absent or not of its kind.
template <RouteRecordType Args>
Args fromPath(const PathParams& params, const QString& route) {
  Args record;
  detail::forEachField<Args>([&](const auto& f) {
    auto& value = record.*(f.member);
    using T = std::decay_t<decltype(value)>;
    if constexpr (detail::PathValueOf<T>::value) {
      if (!f.param) return;
      if constexpr (detail::IsOptional<T>::value) {
        value = detail::readParam<typename T::value_type>(params, f.param, f.use, route);
      } else if (auto read = detail::readParam<T>(params, f.param, f.use, route)) {
        value = *read;
      }
    }
  });
  return record;
}

// The record as a map of field names to values. Absent optional fields,
// closures and records held as they are are left out: they cannot travel
// through QML.
template <RouteRecordType Args>
QVariantMap toMap(const Args& record) {
  QVariantMap map;
  detail::forEachField<Args>([&](const auto& f) {
    const auto& value = record.*(f.member);
    using T = std::decay_t<decltype(value)>;
    if constexpr (detail::stays_in_process<T>) {
      return;
    } else if constexpr (detail::IsOptional<T>::value) {
      if (value) map.insert(QString::fromLatin1(f.name), detail::toVariant(*value));
    } else {
      map.insert(QString::fromLatin1(f.name), detail::toVariant(value));
    }
  });
  return map;
}

// The record from a map of field names to values; a field the map does not
// name keeps its default, or, for a path field, the value of its path
// parameter when there is one.
// JSON objects come back with their keys in the map's sorted order.
template <RouteRecordType Args>
Args fromMap(const QVariantMap& map, const PathParams& params) {
  Args record;
  detail::forEachField<Args>([&](const auto& f) {
    auto& value = record.*(f.member);
    using T = std::decay_t<decltype(value)>;
    if constexpr (!detail::stays_in_process<T>) {
      using Value =
          typename std::conditional_t<detail::IsOptional<T>::value, T, std::optional<T>>::value_type;
      const auto it = map.find(QString::fromLatin1(f.name));
      if (it != map.end() && !it->isNull()) {
        value = detail::fromVariant<Value>(*it);
        return;
      }
      if constexpr (detail::PathValue<Value>) {
        if (!f.param) return;
        const auto param = params.find(QString::fromLatin1(f.param));
        if (param == params.end()) return;
        if constexpr (std::is_same_v<Value, int>) {
          bool ok = false;
          const int number = param->toInt(&ok);
          if (ok) value = number;
        } else {
          value = *param;
        }
      }
    }
  });
  return record;
}

}  // namespace RouteRecord
