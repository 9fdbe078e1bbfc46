#include "domain/settings/general_settings_formats.h"

#include <stdexcept>

QString generalSettingsDateFormatText(GeneralSettingsDateFormat format) {
  return format == GeneralSettingsDateFormat::mdy ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd.MM.yyyy");
}

QString generalSettingsTimeFormatText(GeneralSettingsTimeFormat format) {
  return format == GeneralSettingsTimeFormat::usa ? QStringLiteral("hh:mm a") : QStringLiteral("HH:mm");
}

GeneralSettingsDateFormat generalSettingsDateFormatFromString(const QString& text) {
  for (const auto format : {GeneralSettingsDateFormat::mdy, GeneralSettingsDateFormat::dmy}) {
    if (generalSettingsDateFormatText(format) == text) return format;
  }
  throw std::invalid_argument("No date format is " + text.toStdString());
}

GeneralSettingsTimeFormat generalSettingsTimeFormatFromString(const QString& text) {
  for (const auto format : {GeneralSettingsTimeFormat::usa, GeneralSettingsTimeFormat::european}) {
    if (generalSettingsTimeFormatText(format) == text) return format;
  }
  throw std::invalid_argument("No time format is " + text.toStdString());
}
