#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

#include "app/router/route_types.h"
#include "core/json/json.h"

// The diagnostic text of an argument record: the record name followed by its
// fields in braces, "name: value" each, in declaration order.
class RouteArgsText {
 public:
  explicit RouteArgsText(const char* record) : record_(QString::fromLatin1(record)) {}

  template <typename T>
  RouteArgsText& add(const char* field, const T& value) {
    fields_ << QString::fromLatin1(field) + QStringLiteral(": ") + valueText(value);
    return *this;
  }

  QString text() const {
    return record_ + QLatin1Char('{') + fields_.join(QStringLiteral(", ")) + QLatin1Char('}');
  }

 private:
  static QString valueText(const QString& v) { return v; }
  static QString valueText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
  static QString valueText(int v) { return QString::number(v); }
  static QString valueText(double v) { return json::doubleText(v); }
  static QString valueText(const Json& v) { return json::dump(v); }
  template <typename E>
  requires std::is_enum_v<E>
  static QString valueText(E v) { return QString::fromLatin1(enumText(v)); }
  template <typename... A>
  static QString valueText(const std::function<void(A...)>& f) {
    return f ? QStringLiteral("Closure") : QStringLiteral("null");
  }
  template <typename T>
  static QString valueText(const std::optional<T>& v) {
    return v ? valueText(*v) : QStringLiteral("null");
  }

  QString record_;
  QStringList fields_;
};
