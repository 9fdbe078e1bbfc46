#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "core/clock.h"
#include "display/kitchen/kitchen_bloc.h"
#include "ui_kit/record_list_model.h"

// What a row under a tile is; QML compares a row's `kind` with these
// (KitchenLineKind.Modifier).
namespace KitchenLineKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Line, Modifier, SendingTime };
Q_ENUM_NS(Kind)
}  // namespace KitchenLineKind

// One row under a tile: a line, one of its modifiers, or the time of a
// sending below its lines (`kind`, a KitchenLineKind). `group` counts the
// sendings.
struct KitchenLineRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int group MEMBER group)
  Q_PROPERTY(QString itemId MEMBER itemId)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString seat MEMBER seat)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool done MEMBER done)
  Q_PROPERTY(bool isVoid MEMBER isVoid)
  Q_PROPERTY(bool button MEMBER button)
  Q_PROPERTY(int status MEMBER status)
  Q_PROPERTY(QString statusText MEMBER statusText)
  Q_PROPERTY(int priority MEMBER priority)

 public:
  int kind = KitchenLineKind::Line;
  int group = 0;
  QString itemId;
  QString text;
  QString note;
  QString seat;
  bool struck = false;
  bool done = false;
  bool isVoid = false;
  bool button = false;
  int status = 0;
  QString statusText;
  int priority = 0;
  bool operator==(const KitchenLineRow&) const = default;
};

using KitchenLineModel = RecordListModel<KitchenLineRow>;

// One order's tile. `lines` is the tile's own model of line rows.
struct KitchenTileRow {
  Q_GADGET
  Q_PROPERTY(QString orderId MEMBER orderId)
  Q_PROPERTY(QString employee MEMBER employee)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(bool paid MEMBER paid)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QString elapsed MEMBER elapsed)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(bool allCooking MEMBER allCooking)
  Q_PROPERTY(bool allReady MEMBER allReady)
  Q_PROPERTY(bool allDone MEMBER allDone)
  Q_PROPERTY(QObject* lines MEMBER lines)

 public:
  QString orderId;
  QString employee;
  QString kind;
  bool paid = false;
  QString title;
  QString time;
  QString elapsed;
  QColor color;
  bool allCooking = false;
  bool allReady = false;
  bool allDone = false;
  QObject* lines = nullptr;
  bool operator==(const KitchenTileRow&) const = default;
};

// The kitchen display's screen: the engine's two lists as tiles, the age
// clocks of the tiles in progress and the reload at the engine's deadline,
// both on the injected clock.
//
// One per opened display; the engine it shows is kept for the device.
class KitchenScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the kitchen display's route")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY statusChanged)
  Q_PROPERTY(Leading leading READ leading CONSTANT)
  Q_PROPERTY(RecordListModelBase* progress READ progress CONSTANT)
  Q_PROPERTY(RecordListModelBase* done READ done CONSTANT)

 public:
  enum class Status { Initial, Loading, Completed, Failure };
  Q_ENUM(Status)
  // The app bar's leading button: the side drawer's, a back arrow, or the
  // Vantor menu.
  enum class Leading { Drawer, Back, Menu };
  Q_ENUM(Leading)

  struct Services {
    std::shared_ptr<KitchenBloc> bloc;
    std::shared_ptr<Clock> clock;
    Leading leading = Leading::Drawer;
    std::function<void()> leadingTapped;
    std::function<void(const QString&)> showSnack;
    // Opens the quick settings over the engine's current settings.
    std::function<void()> openSettings;
    std::function<QString(QString key)> tr;
    // The date and time of a title line, in the venue's formats.
    std::function<QString(const QDateTime&)> dateTime;
    // The done tile's chip: numeric date and 24-hour time.
    std::function<QString(const QDateTime&)> shortDateTime;
  };

  explicit KitchenScreenController(Services services, QObject* parent = nullptr);
  ~KitchenScreenController() override;

  Status status() const;
  bool sortDescending() const;
  Leading leading() const { return s_.leading; }
  RecordListModelBase* progress() { return &progress_; }
  RecordListModelBase* done() { return &done_; }
  const std::vector<KitchenTileRow>& progressTiles() const { return progress_.records(); }
  const std::vector<KitchenTileRow>& doneTiles() const { return done_.records(); }
  // The line rows of an order's tile (tests).
  std::vector<KitchenLineRow> linesOf(const QString& orderId) const;
  // Whether the reload at the deadline is armed (tests).
  bool reloadArmed() const { return reload_ != nullptr; }

  Q_INVOKABLE void tapLine(const QString& orderId, const QString& itemId);
  Q_INVOKABLE void orderButton(const QString& orderId, int status);
  Q_INVOKABLE void recall(const QString& orderId);
  Q_INVOKABLE void toggleSort();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void leadingTapped();
  // The in-progress tab shown or hidden: it asks for a deadline, or drops it.
  Q_INVOKABLE void progressTabShown(bool shown);

  // The line texts and marks of an order as the tiles show them.
  static std::vector<KitchenLineRow> progressLines(const KitchenOrder& order,
                                                   const std::function<QString(QString)>& tr,
                                                   const std::function<QString(const QDateTime&)>& dateTime);
  static std::vector<KitchenLineRow> doneLines(const KitchenOrder& order,
                                               const std::function<QString(QString)>& tr);
  // Which order buttons an in-progress tile shows.
  struct OrderButtons {
    bool allCooking = false;
    bool allReady = false;
    bool allDone = false;
  };
  static OrderButtons buttonsFor(const KitchenOrder& order, const std::optional<Json>& settings);

 signals:
  void statusChanged();

 private:
  void onState(const KitchenState& state);
  void rebuild(const KitchenState& state);
  void tick();
  void armTick();
  QString elapsedText(qint64 createdMs, qint64 nowMs) const;
  void armReload(const KitchenState& state);
  const KitchenOrder* findOrder(const std::vector<KitchenOrder>& list, const QString& id) const;
  KitchenLineModel* linesModel(const QString& key);

  Services s_;
  Subscription subscription_;
  RecordListModel<KitchenTileRow> progress_;
  RecordListModel<KitchenTileRow> done_;
  std::map<QString, std::unique_ptr<KitchenLineModel>> lines_;
  // Per progress tile, as milliseconds since the epoch: a tick reads the
  // clock's local time once, not each tile's.
  std::vector<qint64> createdMs_;
  KitchenAgeing ageing_;
  std::optional<Json> ageingOf_;
  std::uint64_t shownVersion_ = 0;
  bool progressShown_ = true;
  std::unique_ptr<Clock::Alarm> tick_;
  std::unique_ptr<Clock::Alarm> reload_;
};
