#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/storage/typed_entry.h"

// The interface language of the application. It starts with the stored
// preference "locale", else the platform's language when it is one of the
// six, else English, and installs that language's table in
// AppLocalizations::instance(). Languages are bare, normalised codes ("ru").
class Localization : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ value NOTIFY localeChanged)

 public:
  // `platformLocale` stands for the device's setting (QLocale::system()).
  explicit Localization(SharedPreferencesStorage storage = SharedPreferencesStorage(),
                        QLocale platformLocale = QLocale::system(), QObject* parent = nullptr);

  static QString computeDefaultLocale(const QLocale& platformLocale);
  // The default of this device.
  QString defaultLocale() const { return computeDefaultLocale(platformLocale_); }
  QString value() const { return current_; }

  // Makes `locale` current when its language is one of the six and differs
  // from the current one: installs its table, stores its code under "locale"
  // and signals. Anything else changes nothing and signals nothing.
  QCoro::Task<> setLocale(QString locale);

 signals:
  void localeChanged(QString language);

 private:
  QString storedLocale() const;

  ConvertableEntry<QString, QString> entry_;
  QLocale platformLocale_;
  QString current_;
};
