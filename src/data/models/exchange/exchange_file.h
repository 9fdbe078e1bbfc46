#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A workbook file: one the user picked (with its place on disk) or one the
// export made, which lives in memory only.
struct ExchangeFile {
  QString name;
  qint64 size = 0;
  std::optional<QByteArray> bytes;
  std::optional<QString> path;

  QString toString() const {
    return QStringLiteral("ExchangeFile(name: ") + name + QStringLiteral(", size: ") + QString::number(size) +
           QStringLiteral(", path: ") + path.value_or(QStringLiteral("null")) + QLatin1Char(')');
  }
  bool operator==(const ExchangeFile&) const = default;
};
