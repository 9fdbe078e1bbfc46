#include "ui_kit/theme/velmar_font_loader.h"

#include <QFont>
#include <QFontDatabase>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "core/errors/exceptions.h"
#include "ui_kit/theme/velmar_text_theme.h"

namespace {

void addFace(const QString& resource) {
  // Loading twice would register the face twice; once per process is enough.
  static QStringList loaded;
  if (loaded.contains(resource)) return;
  if (QFontDatabase::addApplicationFont(resource) < 0)
    throw RuntimeException(
        QStringLiteral("Failed to load fonts, error: cannot load %1. Stack trace: ").arg(resource),
        QStringLiteral("VelmarFontLoader"), QStringLiteral("loadFontFamilies"));
  loaded.append(resource);
}

}  // namespace

void VelmarFontLoader::loadIconFont() {
  addFace(QStringLiteral(":/velmar/fonts/VelmarPOSicon.ttf"));
}

void VelmarFontLoader::loadTextFaces() {
  for (const char* face : {"Regular", "Medium", "Semibold", "Bold"})
    addFace(QStringLiteral(":/velmar/fonts/Lato-%1.ttf").arg(QLatin1String(face)));
  if (!QFontDatabase::families().contains(VelmarTextTheme::kFamily))
    QFont::insertSubstitution(VelmarTextTheme::kFamily, kTextFaceFamily);
}

QCoro::Task<bool> VelmarFontLoader::loadFontFamilies() {
  loadIconFont();
  QTimer turn;
  turn.setSingleShot(true);
  turn.start(std::chrono::milliseconds(0));
  co_await turn;
  loadTextFaces();
  co_return true;
}

bool VelmarFontLoader::loadNow() {
  loadIconFont();
  loadTextFaces();
  return true;
}
