#include "domain/navigation/route_params.h"

#include "domain/navigation/route_exception.h"

namespace {

[[noreturn]] void missing(const QString& name, const QString& route, const char* why) {
  throw RouteException(
      RouteException::Kind::missingParameter,
      QStringLiteral("Failed to parse path parameter \"%1\" of %2: %3").arg(name, route, QLatin1String(why)));
}

int parseInteger(const QString& value, const QString& name, const QString& route) {
  bool ok = false;
  const int number = value.toInt(&ok);
  if (!ok) missing(name, route, "not an integer");
  return number;
}

}  // namespace

QString RouteParams::text(const PathParams& params, const QString& name, const QString& route) {
  const auto it = params.find(name);
  if (it == params.end()) missing(name, route, "absent");
  return *it;
}

std::optional<QString> RouteParams::optText(const PathParams& params, const QString& name) {
  const auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  return *it;
}

int RouteParams::integer(const PathParams& params, const QString& name, const QString& route) {
  return parseInteger(text(params, name, route), name, route);
}

std::optional<int> RouteParams::optInteger(const PathParams& params, const QString& name,
                                           const QString& route) {
  const std::optional<QString> value = optText(params, name);
  if (!value) return std::nullopt;
  return parseInteger(*value, name, route);
}
