#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The message table of one language: key -> ICU message text.
struct MessageTable {
  QString language;
  QHash<QString, QString> messages;
};

// The message files compiled into the resources, one per area and language:
// ":/core/l10n/messages/<area>.<lang>.json", each one flat JSON object.
class MessageTables {
 public:
  struct File {
    QString area;
    QString language;
    QString path;
  };

  static QString folder();
  // Every message file present, sorted by area and language.
  static QList<File> files(const QString& folder = MessageTables::folder());
  // The area names that have at least one file, sorted.
  static QStringList areas(const QString& folder = MessageTables::folder());
  // One file's table. Throws std::runtime_error when it is unreadable, not a
  // JSON object, or holds a value that is not a text.
  static QHash<QString, QString> read(const QString& path);
  // All areas of a language merged. A key found in two areas must have the
  // same text in both (else std::runtime_error naming the key and areas); a
  // language other than the six throws std::invalid_argument naming it.
  static MessageTable load(const QString& language, const QString& folder = MessageTables::folder());
};
