#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Builds texts from ICU message patterns with the terminal's rules:
// - plural: a count of exactly 0, 1 or 2 takes the zero, one or two form when
//   the message has one; otherwise the CLDR category of the language picks the
//   form, and a missing form falls back to other ("=n" forms match first);
// - select: the case equal to the value, else the case equal to the part of
//   the value after its last ".", else other;
// - numbers are plain digits without grouping, reals in their shortest form
//   with a fraction part ("5.0"); an absent or null argument reads "null".
// Apostrophes quote only before { } # | and another apostrophe.
class MessageFormatter {
 public:
  // What a pattern refers to, for checks of the tables.
  struct Shape {
    QStringList arguments;        // every argument name, first use first
    QStringList pluralSelectors;  // the form keywords of plural arguments ("one", "=0", ...)
  };

  // Throws std::invalid_argument naming the ICU error and its offset when the
  // pattern is no ICU message.
  static QString format(const QString& language, const QString& pattern, const QVariantMap& args);
  static Shape inspect(const QString& pattern);
  // The text an argument value is inserted as.
  static QString valueText(const QVariant& value);
};
