#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Which build is running: the version, the eight-digit build date code
// (month, day, hour, minute) and the build date-time. The error log stamps
// every entry with them and the status bar shows versionWithDate().
class BuildUtils {
 public:
  // What one build knows of itself.
  struct Facts {
    QString version;
    QString buildStamp;                  // "yyyy-MM-dd HH:mm", fixed when the build is made
    std::optional<QString> manifestXml;  // a manifest with the "buildDate" meta-data, when there is one
  };

  // This build's facts: the application version (1.0.0 when the
  // application sets none), this build's stamp, no manifest.
  static Facts thisBuild();

  static void init();
  static void initWith(const Facts& facts);

  static bool initialized();
  // "" until initialised.
  static QString buildVersion();
  static QString buildDate();
  // The build date-time; the clock's time until initialised.
  static QDateTime buildDateTime();
  // The full build date-time of the stamp (year included); none until
  // initialised or when the stamp does not parse.
  static std::optional<QDateTime> buildStampDateTime();
  // version + "." + date code when both are non-empty, else the two joined.
  static QString versionWithDate();

  // "yyyy-MM-dd HH:mm" to the eight digits MMddHHmm; "" when it does not parse.
  static QString convertDateTime(const QString& dateTime);
  // "android:value" of the first element whose "android:name" is
  // "buildDate"; none when there is none or the XML does not parse (logged).
  static std::optional<QString> extractMetaDataValue(const QString& xml);

  static void resetForTests();
};
