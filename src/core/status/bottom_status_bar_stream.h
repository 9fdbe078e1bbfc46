#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "core/status/bottom_status.h"

// The one stream behind the bottom status bar: synchronisation progress,
// printer results and the texts of failed back-office calls. Entries are
// dropped until the bar has opened the stream.
//
// Each entry first cancels the pending hide timer. A synchronisation status
// that is not to be displayed (its text is one of the fixed texts) is held
// back once the local database has its schema, so that routine syncs do not
// flicker the panel; a held-back entry does not replace the shown one, but
// its own hide timer still runs. The timer, 1 s unless the entry names a
// time, replaces the shown entry by a hidden empty one.
class BottomStatusBarStream : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY statusChanged)
  Q_PROPERTY(QString icon READ icon NOTIFY statusChanged)
  Q_PROPERTY(QString color READ color NOTIFY statusChanged)
  Q_PROPERTY(QString panelColor READ panelColor NOTIFY statusChanged)
  // A failure: the panel takes the theme's danger colour.
  Q_PROPERTY(bool danger READ danger NOTIFY statusChanged)
  Q_PROPERTY(bool print READ print NOTIFY statusChanged)
  Q_PROPERTY(bool visible READ visible NOTIFY statusChanged)

 public:
  // The number of objects in the local database's schema.
  using SchemaCounter = std::function<QCoro::Task<qint64>()>;

  // A database whose schema has at least this many objects is working.
  static constexpr qint64 kWorkingSchemaObjects = 2;
  static constexpr const char* kDefaultColor = "#1976D2";
  static constexpr const char* kRedColor = "#F44336";

  static BottomStatusBarStream& instance();

  // The bar calls open when it is shown and close when it goes; both cancel
  // the pending hide timer.
  void open();
  void close();
  bool isOpen() const { return open_; }

  // Passes the entry without asking the database: for posters whose entries
  // are never held back.
  void add(const BottomStatus& status);
  void addError(const QString& text) { add(BottomStatus::error(text)); }
  // The same for any entry; `counter` is asked only when the entry could be
  // held back. A counter that fails counts as a working database.
  QCoro::Task<> add(BottomStatus status, SchemaCounter counter);

  // Hides an error entry now; any other entry stays. For a failure that a
  // later success has made stale.
  void clearError();

  // The panel's close button: hides it now and starts the 1 s timer.
  Q_INVOKABLE void closePanel();

  // Whether the entry is held back on a database of `schemaObjects` objects.
  static bool heldBack(const BottomStatus& status, qint64 schemaObjects);

  const BottomStatus& current() const { return current_; }
  // What the panel shows: nothing while the entry is not displayed.
  QString text() const { return visible() ? current_.type.text : QString(); }
  QString icon() const { return visible() ? current_.type.icon : QString(); }
  QString color() const { return current_.color.value_or(QString()); }
  QString panelColor() const;
  bool danger() const;
  bool print() const { return current_.type.print; }
  bool visible() const { return current_.type.display && !guestFacing_; }

  // While a guest faces the terminal (the kiosk) the panel shows nothing:
  // printer retries and failed calls are for the staff. Entries still
  // arrive, and the latest shows again once the staff are back.
  void setGuestFacing(bool guestFacing);

  // Closes the stream and forgets the current entry (tests).
  void resetForTests();

 Q_SIGNALS:
  // Every entry the bar receives, shown or not.
  void statusAdded(const BottomStatus& status);
  void statusChanged();

 private:
  BottomStatusBarStream();
  static bool couldBeHeldBack(const BottomStatus& status);
  void cancelHide() {
    ++hideGeneration_;
    hideAlarm_.reset();
  }
  void hideLater(const BottomStatus& status);
  void show(const BottomStatus& status);

  bool open_ = false;
  bool guestFacing_ = false;
  BottomStatus current_;
  std::uint64_t hideGeneration_ = 0;
  // The one pending hide: a newer entry or a closed bar releases it, so no
  // timer waits out the display time of an entry already gone.
  std::unique_ptr<Clock::Alarm> hideAlarm_;
};
