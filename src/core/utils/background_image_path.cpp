/*
 * Reduces an address to a bare file name, checks it and places it in the application's folder.
 */
#include "core/utils/background_image_path.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "core/paths.h"

std::optional<QString> backgroundImagePath(const QString& address) {
  if (address.isEmpty() || address == QLatin1String("null")) return std::nullopt;
  const QUrl url(address);
  // Decoded, so that "%2F.." and "..%5C" are seen as what they are.
  QString name = url.isValid() ? url.path(QUrl::FullyDecoded) : address;
  // Cutting at both separators leaves the last segment: "/img/..%5Clogo.png" decodes to
  // "/img/..\logo.png" and ends as "logo.png"; a trailing slash leaves "", which the pattern
  // refuses.
  name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]{0,127}$"));
  if (!safe.match(name).hasMatch() || name.contains(QStringLiteral(".."))) return std::nullopt;
  return QDir(Paths::appDataDir()).filePath(name);
}
