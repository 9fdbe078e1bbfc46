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
  // The held pattern, "hh:mm a" before the first initialisation.
  const QString& timeFormat() const { return format_; }
  IcuDateFormat timeFormatter() const;

 private:
  QString format_ = QStringLiteral("hh:mm a");
};
