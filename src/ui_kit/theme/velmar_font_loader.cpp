/*
 * Registers the embedded font files with Qt and maps the family names used by the styles to them.
 * The four load functions all go through addFace(), which remembers what it has registered, so
 * start-up loading and the ensure functions can run in either order. A failure travels as an
 * exception, except through the ensure functions, which turn it into false.
 */
#include "ui_kit/theme/velmar_font_loader.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "ui_kit/theme/velmar_text_theme.h"

namespace {

void addFace(const QString& resource) {
  // Loading twice would register the face twice; a face stays registered
  // until someone removes the application fonts, and then it is added again.
  static QHash<QString, int> loaded;
  // The map is shared by all callers and has no lock, so faces have to be loaded from one thread.
  const auto known = loaded.constFind(resource);
  if (known != loaded.cend() && !QFontDatabase::applicationFontFamilies(*known).isEmpty()) return;
  const int id = QFontDatabase::addApplicationFont(resource);
  if (id < 0)
    throw RuntimeException(
        QStringLiteral("Failed to load fonts, error: cannot load %1. Stack trace: ").arg(resource),
        QStringLiteral("VelmarFontLoader"), QStringLiteral("loadFontFamilies"));
  // Reached only on success, so a face that failed is tried again on the next call. A stale id is
  // overwritten here.
  loaded.insert(resource, id);
}

// Registers a face with `load` unless it is registered already; false
// (logged as `method`) when it cannot be.
bool fontLoaderEnsure(void (*load)(), const char* method) noexcept {
  try {
    load();
    return true;
  } catch (...) {
    // The function is noexcept, so an exception leaving this handler would end the program.
    ExceptionUtils::logRuntime(std::current_exception(), QString(), QStringLiteral("VelmarFontLoader"),
                               QString::fromLatin1(method));
    return false;
  }
}

}  // namespace

void VelmarFontLoader::loadIconFont() {
  addFace(QStringLiteral(":/velmar/fonts/VelmarPOSicon.ttf"));
}

void VelmarFontLoader::loadIconSet() {
  addFace(QStringLiteral(":/velmar/fonts/MaterialIcons-Regular.ttf"));
}

bool VelmarFontLoader::ensureIconSet() noexcept {
  return fontLoaderEnsure(&loadIconSet, "ensureIconSet");
}

bool VelmarFontLoader::ensureIconFont() noexcept {
  return fontLoaderEnsure(&loadIconFont, "ensureIconFont");
}

void VelmarFontLoader::loadTextFaces() {
  for (const char* face : {"Regular", "Medium", "Semibold", "Bold"})
    addFace(QStringLiteral(":/velmar/fonts/Lato-%1.ttf").arg(QLatin1String(face)));
  // An installed family of that name wins; the substitution is added only when there is none.
  if (!QFontDatabase::families().contains(VelmarTextTheme::kFamily))
    QFont::insertSubstitution(VelmarTextTheme::kFamily, kTextFaceFamily);
}

void VelmarFontLoader::loadKioskFaces() {
  const struct {
    const char* name;
    const char* files[2];
    const char* face;
  } families[] = {
      {"RalewayMedium", {"LeagueSpartan-Medium.otf", "LeagueSpartan-Bold.otf"}, "League Spartan"},
      {"OswaldRegular", {"YanoneKaffeesatz-Regular.otf", "YanoneKaffeesatz-Bold.otf"}, "Yanone Kaffeesatz"},
      {"ComfortaaMedium", {"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"}, "Comfortaa"},
  };
  // Both files of a family are registered before its name is mapped. For example, "OswaldRegular"
  // resolves to "Yanone Kaffeesatz", unless a family of that name or an earlier substitution
  // exists.
  for (const auto& family : families) {
    for (const char* file : family.files) addFace(QStringLiteral(":/velmar/fonts/") + QLatin1String(file));
    const QString name = QLatin1String(family.name);
    if (!QFontDatabase::families().contains(name) && QFont::substitutes(name).isEmpty())
      QFont::insertSubstitution(name, QLatin1String(family.face));
  }
}

QCoro::Task<bool> VelmarFontLoader::loadFontFamilies() {
  loadIconFont();
  loadIconSet();
  QTimer turn;
  turn.setSingleShot(true);
  turn.start(std::chrono::milliseconds(0));
  // The zero timer hands control to the event loop between the icon faces and the rest, so pending
  // events are handled and icons are usable before the text faces load. Without a running loop
  // this never resumes.
  co_await turn;
  loadTextFaces();
  loadKioskFaces();
  co_return true;
}

bool VelmarFontLoader::loadNow() {
  loadIconFont();
  loadIconSet();
  loadTextFaces();
  loadKioskFaces();
  return true;
}
