#include "domain/navigation/route_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

// Through a one-element array, so that a bare number, text or null converts
// as well as an object.
QVariant RouteRecord::detail::toVariant(const Json& v) {
  return QJsonDocument::fromJson(json::dump(Json::array({v})).toUtf8()).array().first().toVariant();
}

Json RouteRecord::detail::jsonFromVariant(const QVariant& v) {
  const QJsonDocument document(QJsonArray{QJsonValue::fromVariant(v)});
  return json::parseOrNull(QString::fromUtf8(document.toJson(QJsonDocument::Compact))).at(0);
}
