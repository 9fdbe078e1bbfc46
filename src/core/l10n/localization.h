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
  // Installs `locale` as setLocale does but stores nothing: a language for
  // the moment, such as a kiosk guest's, which a restart or ownLocale()
  // must not hand on to the staff.
  void showLocale(const QString& locale);
  // The terminal's own language: the stored one, else the device default.
  QString ownLocale() const;

 signals:
  void localeChanged(QString language);

 private:
  QString storedLocale() const;

  ConvertableEntry<QString, QString> entry_;
  QLocale platformLocale_;
  QString current_;
};
