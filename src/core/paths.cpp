#include "core/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& documentsOverride() {
  static QString dir;
  return dir;
}
QString& appDataOverride() {
  static QString dir;
  return dir;
}
}  // namespace

namespace Paths {

QString documentsDir() {
  if (!documentsOverride().isEmpty()) return documentsOverride();
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return dir.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : dir;
}

QString appDataDir() {
  if (!appDataOverride().isEmpty()) return appDataOverride();
  QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.local/share/velmar-pos");
  return dir;
}

void setDocumentsDirOverride(const QString& dir) { documentsOverride() = dir; }
void setAppDataDirOverride(const QString& dir) { appDataOverride() = dir; }
void clearOverrides() {
  documentsOverride().clear();
  appDataOverride().clear();
}

}  // namespace Paths
