#pragma once

// The second edition's line list of the order column: one model of rows
// (seat bands and lines with their course headers) over the engine's loaded
// order and the page's modes, and what a line, its status button, its
// course header and its sliding actions do.
//
// The list holds no state of the order: every tap reads the loaded order
// of the moment. Actions that wait (the access PIN, the reason, the table
// pick, the stock) go on only while the list is alive.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "data/models/s_location.h"
#include "data/models/s_types_payment.h"
#include "display/order/move_order_bloc.h"
#include "display/order/quenda/quenda_line_list_rows.h"
#include "display/order/quenda/quenda_line_list_rules.h"
#include "display/order/quenda/quenda_move_plates.h"
#include "display/order/quenda/quenda_order_rules.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;

// What "Edit" hands to the modifiers panel: the catalogue item (its stock
// lowered by what the order holds), the line being edited and where it sits.
struct QuendaLineEdit {
  SItem item;
  TOrder line;
  std::vector<TOrder> modifiers;
  QString seatLabel;
  int seatCount = 0;
  int currentSeat = 0;
  QStringList courses;
};

// The modifiers panel as the line list opens it.
class QuendaLineEditPort {
 public:
  virtual ~QuendaLineEditPort() = default;
  virtual void openModifiers(QuendaLineEdit edit) = 0;
};

struct QuendaLineListServices {
  std::function<const OrderLoaded*()> loaded;
  std::function<void(OrderEvent)> toOrder;
  // The page's modes and its re-order selection.
  std::function<QuendaOrderRules::Modes()> modes;
  std::function<void(const QString& lineId)> reorderTap;
  std::function<void(MoveOrderEvent)> move;
  // Opens the tables to pick where lines move; `picked` runs with the choice.
  std::function<void(std::function<void(const SObjectWithOrderId&)> picked)> pickTable;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogHost;
  std::function<std::vector<SNote>()> reasons;
  std::function<void()> loadReasons;
  std::function<QuendaLineRules::ActionRights()> rights;
  std::function<QCoro::Task<std::optional<SItem>>(QString itemId)> itemById;
  // Whether the item is counted on its stop list row.
  std::function<QCoro::Task<bool>(QString itemId)> countedItem;
  std::function<QCoro::Task<>(TOrder line)> returnToStock;
  std::shared_ptr<QuendaLineEditPort> edit;
  // The line price's change (its right, keypad and reason); none leaves the
  // price a plain text.
  std::function<bool()> priceTappable;
  std::function<void(const QString& lineId, double price)> tapPrice;
  std::function<QString(double)> formatPrice;
  // The venue's time pattern of the lines' times; unset: "hh:mm a".
  std::function<QString()> timePattern;
  Clock* clock = nullptr;  // the system clock when none
};

class QuendaLineListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the album order page's parts")
  // Rows of QuendaLineRow.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // rowsChanged: the tab and modes the rows were built for.
  Q_PROPERTY(bool allSeatsTab READ allSeatsTab NOTIFY rowsChanged)
  Q_PROPERTY(bool infoMode READ infoMode NOTIFY rowsChanged)
  Q_PROPERTY(bool reorderMode READ reorderMode NOTIFY rowsChanged)
  // The drag list shown instead of the rows in move-plates mode.
  Q_PROPERTY(QuendaMovePlatesList* movePlates READ movePlates CONSTANT)

 public:
  explicit QuendaLineListController(QuendaLineListServices services, QObject* parent = nullptr);
  ~QuendaLineListController() override;

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<QuendaLineRow>& rowRecords() const { return rows_.records(); }
  bool allSeatsTab() const { return allSeatsTab_; }
  bool infoMode() const { return modes_.info; }
  bool reorderMode() const { return modes_.reorder; }
  QuendaMovePlatesList* movePlates() { return &plates_; }

  // A new state of the engine or new modes of the page.
  void refresh();
  // The reasons machine failed with `text`.
  void reasonsFailed(const QString& text);
  // Holds a subscription for as long as the list lives.
  void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

  // A line's taps.
  Q_INVOKABLE void tapLine(const QString& lineId);
  Q_INVOKABLE void doubleTapLine(const QString& lineId);
  // Its status button: a tap cycles the priority, a long press opens the wheel.
  Q_INVOKABLE void tapStatus(const QString& lineId);
  Q_INVOKABLE bool priceTappable() const;
  // Outside re-order mode a tap on a line's price changes it.
  Q_INVOKABLE void tapPrice(const QString& lineId);
  Q_INVOKABLE void holdStatus(const QString& lineId);
  // The course header above the line at `row`.
  Q_INVOKABLE void fireCourse(int row);
  Q_INVOKABLE void cancelCourse(int row);
  // A sliding action ("remove", "comp", "move", "edit", "void").
  Q_INVOKABLE void runAction(const QString& lineId, const QString& action);
  // Where the list jumps after a rebuild that asked for it.
  Q_INVOKABLE double scrollTarget(double maxExtent, double firstSectionHeight, double viewHeight) const;

  QCoro::Task<> remove(TOrder line, int seatIndex);
  QCoro::Task<> comp(TOrder line);
  QCoro::Task<> move(TOrder line);
  QCoro::Task<> editLine(TOrder line);
  QCoro::Task<> voidLine(TOrder line);

 signals:
  void rowsChanged();
  // After a rebuild on an added line: the view jumps (see scrollTarget).
  void scrollRequested();

 private:
  struct Found {
    TOrder line;
    int seatIndex = 0;
  };
  std::optional<Found> find(const QString& lineId) const;
  std::vector<TOrder> allLines() const;
  QString text(const char16_t* key) const;
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void inform(const QString& title, const QString& message, bool barrierDismissible);
  void askReason(ReasonType kind, std::function<void(QString)> chosen);
  QCoro::Task<> decrementAfterStock(TOrder line, QString reason);
  QCoro::Task<bool> granted(const ApplicationRightModel& right);
  bool hasPayments() const;
  void spawn(std::function<QCoro::Task<>()> task, const char* what);

  QuendaLineListServices s_;
  RecordListModel<QuendaLineRow> rows_;
  QuendaMovePlatesList plates_;
  QuendaOrderRules::Modes modes_;
  bool allSeatsTab_ = false;
  // The course header of each row that carries one, by row.
  std::vector<std::optional<QuendaLineRules::CourseHeader>> courses_;
  std::vector<Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
