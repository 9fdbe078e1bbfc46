#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVariantMap>

struct MessageTable;

// The message table of the language in force, for C++ and QML.
//
// C++:
//   AppLocalizations::instance().text(u"orderListTitle");
//   AppLocalizations::instance().format(u"guests", {{"count", 3}});
//
// QML (the object is published as a context property or singleton, here
// named L10n). Bindings must read a property of the object so that they
// re-evaluate when the language changes:
//   Text { textFormat: Text.PlainText; text: L10n.tr.format("orderListTitle") }
//   Text { textFormat: Text.PlainText; text: L10n.tr.format("guests", {count: n}) }
// `tr` is this object again, as a property that changes with the language:
// a binding that reads it is evaluated again when the table changes, so no
// screen needs to read a revision of its own.
//
// A key missing from the table answers the key itself (and logs a warning
// once per key and language); the table holds nothing until the first load.
class AppLocalizations : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language NOTIFY tableChanged)
  Q_PROPERTY(int revision READ revision NOTIFY tableChanged)
  Q_PROPERTY(QVariantMap m READ plainTexts NOTIFY tableChanged)
  Q_PROPERTY(AppLocalizations* tr READ tr NOTIFY tableChanged)

 public:
  // The last table loaded; code without a view context reads this one.
  static AppLocalizations& instance();

  // Loads and installs the table of `language`; throws std::invalid_argument
  // naming a language other than the six, std::runtime_error for broken
  // tables. On failure the installed table stays.
  void load(const QString& language);
  void install(MessageTable table);

  QString language() const { return language_; }
  int revision() const { return revision_; }
  bool contains(QStringView key) const;
  QString text(QStringView key) const;
  QString format(QStringView key, const QVariantMap& args) const;
  // For QML, through `tr`: the text of `key` with `args`.
  Q_INVOKABLE QString format(const QString& key, const QVariantMap& args = {}) const;
  AppLocalizations* tr() const { return const_cast<AppLocalizations*>(this); }
  const QVariantMap& plainTexts() const { return plainTexts_; }

  // A pattern formatted with the rules of the tables (see MessageFormatter);
  // throws std::invalid_argument when it is no ICU message.
  static QString formatMessage(const QString& language, const QString& pattern, const QVariantMap& args);

 signals:
  void tableChanged();

 private:
  explicit AppLocalizations(QObject* parent = nullptr);
  QString missing(QStringView key) const;

  QString language_;
  int revision_ = 0;
  QHash<QString, QString> messages_;
  QVariantMap plainTexts_;
  mutable QSet<QString> warned_;
};
