#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class IcuDateFormat;
class TimeFormatUtils;
class VenueDateTimeFormat;

// The sales point's date pattern ("dateFormat", ICU syntax).
class DateFormatUtils {
 public:
  // Reads the setting; a missing one is created as "dd.MM.yyyy" on the back
  // office and pulled, and that value is held at once.
  QCoro::Task<> init();
  // Takes the stored pattern when the local database holds one, creating
  // nothing, so that the sign-in pages show dates as the venue set them.
  QCoro::Task<> load();
  // The held pattern, or "MM/dd/yyyy" when it is empty or "0".
  QString dateFormat() const;
  // A formatter of dateFormat() in the interface language.
  IcuDateFormat dateFormatter() const;

 private:
  QString format_;
};

// The venue's date and time forms in the interface language: the one
// formatter of the dates and times the screens show.
VenueDateTimeFormat venueDateTimeFormat(const DateFormatUtils& date, const TimeFormatUtils& time);
