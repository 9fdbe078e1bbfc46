#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class IcuDateFormat;

// The sales point's date pattern ("dateFormat", ICU syntax).
class DateFormatUtils {
 public:
  // Reads the setting; a missing one is created as "dd.MM.yyyy" on the back
  // office and pulled, and that value is held at once.
  QCoro::Task<> init();
  // The held pattern, or "MM/dd/yyyy" when it is empty or "0".
  QString dateFormat() const;
  // A formatter of dateFormat() in the interface language.
  IcuDateFormat dateFormatter() const;

 private:
  QString format_;
};
