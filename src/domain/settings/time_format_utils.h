#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class IcuDateFormat;

// The sales point's time pattern ("timeFormat", ICU syntax).
class TimeFormatUtils {
 public:
  // Reads the setting; a missing one is created as "HH:mm" on the back
  // office and pulled, and that value is held at once.
  QCoro::Task<> init();
  // Takes the stored pattern when the local database holds one, creating
  // nothing: the clock of the sign-in pages follows the venue's setting
  // before the holders are initialised after a PIN sign-in.
  QCoro::Task<> load();
  // The held pattern, "hh:mm a" before the first initialisation.
  const QString& timeFormat() const { return format_; }
  IcuDateFormat timeFormatter() const;

 private:
  QString format_ = QStringLiteral("hh:mm a");
};
