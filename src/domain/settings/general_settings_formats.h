#pragma once

#include <QString>

// The date and time patterns a sales point picks ("dateFormat",
// "timeFormat"); the stored value is the pattern itself.
enum class GeneralSettingsDateFormat { mdy, dmy };
enum class GeneralSettingsTimeFormat { usa, european };

// "MM/dd/yyyy", "dd.MM.yyyy".
QString generalSettingsDateFormatText(GeneralSettingsDateFormat format);
// "hh:mm a", "HH:mm".
QString generalSettingsTimeFormatText(GeneralSettingsTimeFormat format);
// Both throw std::invalid_argument for a text that is no value's pattern.
GeneralSettingsDateFormat generalSettingsDateFormatFromString(const QString& text);
GeneralSettingsTimeFormat generalSettingsTimeFormatFromString(const QString& text);
