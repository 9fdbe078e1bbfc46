#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/alarm_slot.h"

class AddressOpener;
struct PingerState;

// What decides the upper status bar's badges.
struct StatusBarBadgeInputs {
  bool interfaceCompleted = false;
  bool connectionBad = false;
  bool socketError = false;
  bool restartPending = false;
  QString updateAddress;  // empty when no newer build was found
};

// The upper status bar: the clock, the brand and build, and the badges of a
// slow connection, a broken socket, an available update and a pending
// restart. It follows the notifiers itself; QML gives it the window width.
class VelmarStatusBar : public QObject {
  Q_OBJECT
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
  Q_PROPERTY(bool compact READ compact NOTIFY changed)
  Q_PROPERTY(bool showClock READ showClock NOTIFY changed)
  Q_PROPERTY(QStringList badges READ badges NOTIFY changed)
  Q_PROPERTY(QString pingText READ pingText NOTIFY changed)
  Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
  Q_PROPERTY(bool brandWhite READ brandWhite NOTIFY changed)
  Q_PROPERTY(QString buildVersion READ buildVersion CONSTANT)

 public:
  static constexpr double kCompactBelow = 600;
  static constexpr double kNarrowBelow = 375;
  static constexpr double kCompactBadgesWidth = 74;

  explicit VelmarStatusBar(std::shared_ptr<AddressOpener> opener, QObject* parent = nullptr);
  ~VelmarStatusBar() override;

  // "connection", "socket", "update", "restart", in the order shown.
  static QStringList badgesFor(const StatusBarBadgeInputs& inputs);

  double width() const { return width_; }
  void setWidth(double width);
  bool compact() const { return width_ < kCompactBelow; }
  bool showClock() const { return width_ >= kNarrowBelow; }
  QStringList badges() const;
  QString pingText() const;
  QString clockText() const { return clockText_; }
  bool brandWhite() const;
  QString buildVersion() const;

  // The update badge's tap.
  Q_INVOKABLE bool openUpdate();

 Q_SIGNALS:
  void changed();
  void clockChanged();

 private:
  void tick();
  // The next second's alarm, which goes with the bar.
  void armClock();
  void onReading(const PingerState& state);

  std::shared_ptr<AddressOpener> opener_;
  double width_ = 0;
  std::optional<int> lastPingMs_;
  QString clockText_;
  AlarmSlot clockAlarm_;
};
