#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Registers the kit's embedded fonts with the application: the icon font
// "VelmarPOSicon" and the icon set (KitIconSet), then the four text faces
// (weights 400, 500, 600, 700).
// The text faces are Lato, from Debian's fonts-lato; where no face named
// "Montserrat" is installed, that family name resolves to them, so the
// styles keep naming "Montserrat".
// The kiosk's styles name their three families "RalewayMedium",
// "OswaldRegular" and "ComfortaaMedium". Comfortaa is embedded itself;
// Raleway and Oswald are not packaged by Debian, so the nearest faces it
// carries stand in under their names: League Spartan (a geometric sans like
// Raleway) and Yanone Kaffeesatz (a condensed sans like Oswald).
class VelmarFontLoader {
 public:
  static inline const QString kIconFamily = QStringLiteral("VelmarPOSicon");
  static inline const QString kTextFaceFamily = QStringLiteral("Lato");

  // Completes with true; a face that fails to load ends it with a
  // RuntimeException "Failed to load fonts, error: ...".
  static QCoro::Task<bool> loadFontFamilies();
  // The same, at once; for tests and tools that run no event loop.
  static bool loadNow();
  // Registers the icon font unless it is registered already; false (logged)
  // when it cannot be. Icons drawn before the start-up's loading (or in a
  // host that never runs it) would otherwise be drawn by whatever installed
  // font answers the private-use code points, with other pictures there.
  static bool ensureIconFont() noexcept;
  // The same for the icon set.
  static bool ensureIconSet() noexcept;

 private:
  static void loadIconFont();
  static void loadIconSet();
  static void loadTextFaces();
  static void loadKioskFaces();
};
