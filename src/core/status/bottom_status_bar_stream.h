#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "core/status/bottom_status.h"

// The one stream behind the bottom status bar: synchronisation progress and
// the texts of failed back-office calls. Entries are dropped until the bar
// has opened the stream. An entry that asks for it is replaced by the empty
// entry after its display time (1 s when it names none), unless a newer entry
// came first. Synchronisation statuses that are hidden on a working database
// are filtered by their poster, which knows the database.
class BottomStatusBarStream : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY statusChanged)
  Q_PROPERTY(QString icon READ icon NOTIFY statusChanged)
  Q_PROPERTY(QString color READ color NOTIFY statusChanged)
  Q_PROPERTY(bool print READ print NOTIFY statusChanged)
  Q_PROPERTY(bool visible READ visible NOTIFY statusChanged)

 public:
  static BottomStatusBarStream& instance();

  // The bar calls this when it is shown; from then on entries pass.
  void open();
  void close();
  bool isOpen() const { return open_; }

  void add(const BottomStatus& status);
  void addError(const QString& text) { add(BottomStatus::error(text)); }

  const BottomStatus& current() const { return current_; }
  QString text() const { return current_.type.text; }
  QString icon() const { return current_.type.icon; }
  QString color() const { return current_.color.value_or(QString()); }
  bool print() const { return current_.type.print; }
  bool visible() const { return !current_.isEmpty(); }

  // Closes the stream and forgets the current entry (tests).
  void resetForTests();

 Q_SIGNALS:
  void statusAdded(const BottomStatus& status);
  void statusChanged();

 private:
  BottomStatusBarStream() = default;
  void show(const BottomStatus& status);

  bool open_ = false;
  BottomStatus current_;
  std::uint64_t generation_ = 0;
};
