#pragma once

#include <QHash>
#include <QString>

#include <optional>

using PathParams = QHash<QString, QString>;

// Reads path parameters for the page builders' fallback records. A required
// read throws RouteException (missingParameter) when the parameter is absent
// or not of its kind; an optional read gives none when it is absent.
namespace RouteParams {

QString text(const PathParams& params, const QString& name, const QString& route);
std::optional<QString> optText(const PathParams& params, const QString& name);
int integer(const PathParams& params, const QString& name, const QString& route);
std::optional<int> optInteger(const PathParams& params, const QString& name, const QString& route);

}  // namespace RouteParams
