#include "app/startup/entry_point.h"

#include <QCoreApplication>
#include <QProcess>

#include <QRegularExpression>

#include "app/registry/app_settings.h"
#include "domain/settings/device_utils.h"

EntryPoint entryPointFromArguments(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--cfd"))) return EntryPoint::cfd;
  if (arguments.contains(QStringLiteral("--customer-display"))) return EntryPoint::customerDisplay;
  return EntryPoint::terminal;
}

void prepareEntryPoint(EntryPoint entry) {
  if (entry == EntryPoint::customerDisplay) AppSettings::device().isCustomerDisplay = true;
}

QString logName(EntryPoint entry) {
  switch (entry) {
    case EntryPoint::terminal:
      return QStringLiteral("velmar-pos");
    case EntryPoint::customerDisplay:
      return QStringLiteral("velmar-pos-customer-display");
    case EntryPoint::cfd:
      return QStringLiteral("velmar-pos-cfd");
  }
  return QStringLiteral("velmar-pos");
}

void restartEntryPoint() {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  QCoreApplication::exit(0);
}

namespace {

// The value of a switch given as "--name VALUE" or "--name=VALUE"; the last
// one counts.
QString switchValue(const QStringList& arguments, const QString& name) {
  QString value;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == name && i + 1 < arguments.size()) {
      value = arguments[i + 1];
    } else if (arguments[i].startsWith(name + u'=')) {
      value = arguments[i].mid(name.size() + 1);
    }
  }
  return value;
}

}  // namespace

std::optional<QSize> windowSizeFromArguments(const QStringList& arguments) {
  const QString value = switchValue(arguments, QStringLiteral("--window"));
  static const QRegularExpression kSize(QStringLiteral(R"(^(\d{3,4})[xX](\d{3,4})$)"));
  const QRegularExpressionMatch match = kSize.match(value.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  const auto fits = [](int side) { return side >= 200 && side <= 8000; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return QSize(width, height);
}

std::optional<QPoint> windowPositionFromArguments(const QStringList& arguments) {
  const QString value = switchValue(arguments, QStringLiteral("--window-position"));
  static const QRegularExpression kPlace(QStringLiteral(R"(^(\d{1,5}),(\d{1,5})$)"));
  const QRegularExpressionMatch match = kPlace.match(value.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const int x = match.captured(1).toInt();
  const int y = match.captured(2).toInt();
  if (x > 16000 || y > 16000) return std::nullopt;
  return QPoint(x, y);
}
