#pragma once

#include <QString>
#include <QVariantMap>

// The price checker's own texts: the station speaks to customers in the
// language chosen on it, not in the staff's interface language. Russian
// when the screen opens (with its own button text), then whichever of
// Russian, English and Kazakh the menu picks.
struct PriceCheckerTexts {
  QString title;
  QString heading;
  QString checkButton;
  QString fieldLabel;
  QString intervalItem;
  QString exitItem;
  QString notFoundTitle;
  QString notFoundMessage;
  QString intervalTitle;
  QString intervalCancel;
  QString intervalField;

  static PriceCheckerTexts initial();
  // "ru", "en" or "kk"; the initial texts for any other code.
  static PriceCheckerTexts of(const QString& language);

  QVariantMap toMap() const;
  bool operator==(const PriceCheckerTexts&) const = default;
};
