#pragma once

// The Vantor split page "Split checks and items": one card per check with
// its lines, the "New Check" target and the "Look up Check" box. Made per
// page by the split route and dropped with it; it owns its own view state,
// so the order screen's selection is untouched.
//
// "Split evenly" and "Split by seat" hand the checkout engine the split
// into the guest count or by seats and open the checkout; "Done" hands it
// the cards as checks (one card: the order unsplit). An order with unsaved
// changes is refused first, since the checkout reads the stored order, and
// cards are refused on an order with payments. A tap on "New Check" or on a
// card moves the ticked lines there, as a drag does. Closing after lines
// were moved asks before dropping the cards.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "display/order/vantor/split/vantor_split_checks.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

struct VantorSplitCardRow {
  Q_GADGET
  Q_PROPERTY(int number MEMBER number)
  Q_PROPERTY(QString header MEMBER header)

 public:
  int number = 0;
  QString header;  // "#12, Tab: Any Client"

  bool operator==(const VantorSplitCardRow&) const = default;
};

// A shown line of a check: lines of quantity 0 or less are kept in the
// check but have no row.
struct VantorSplitLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString name;
  QString quantity;
  bool ticked = false;
  int position = 0;  // in the check's lines

  bool operator==(const VantorSplitLineRow&) const = default;
};

struct VantorSplitChecksServices {
  // The page's own view state; a fresh one when none is handed.
  std::shared_ptr<VantorOrderCubit> view;
  KitDialogHostLookup dialogHost;
  // Back to the order page.
  std::function<void()> leave;
  // The split for the checkout engine; the checkout opens after it.
  std::function<void(NewOrderCheckoutEvent split)> toCheckout;
  // A refusal the operator acknowledges.
  std::function<void(const QString& title, const QString& text)> notice;
};

class VantorSplitChecksController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the split route")
  Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
  // dragChanged: the lines the drag in progress carries.
  Q_PROPERTY(QAbstractItemModel* draggedLines READ draggedLines CONSTANT)
  Q_PROPERTY(int draggedCount READ draggedCount NOTIFY dragChanged)
  // ticksChanged: the check whose lines are ticked and how many are; only
  // that check's list can be dragged, so a swipe elsewhere scrolls the row.
  Q_PROPERTY(int selectingCheck READ selectingCheck NOTIFY ticksChanged)
  Q_PROPERTY(int tickedCount READ tickedCount NOTIFY ticksChanged)

 public:
  VantorSplitChecksController(VantorSplitChecksServices services, const OrderLoaded& state,
                              QObject* parent = nullptr);
  ~VantorSplitChecksController() override;

  QAbstractItemModel* cards() { return &cards_; }
  QAbstractItemModel* draggedLines() { return &dragged_; }
  int draggedCount() const { return static_cast<int>(dragged_.records().size()); }
  const VantorSplitChecks& checks() const { return checks_; }
  int selectingCheck() const { return checks_.selectingCheck(); }
  int tickedCount() const { return static_cast<int>(checks_.dragged(checks_.selectingCheck()).size()); }

  // The shown lines of check `number`; the model lives as long as the page.
  Q_INVOKABLE QAbstractItemModel* linesOf(int number);
  Q_INVOKABLE void tick(int number, int row, bool on);
  // The drag of check `number`'s list starts: true when it carries lines.
  Q_INVOKABLE bool beginDrag(int number);
  // The drag in progress lands on check `target` or on "New Check".
  Q_INVOKABLE void drop(int target);
  Q_INVOKABLE void dropOnNew();
  Q_INVOKABLE void endDrag();
  // The ticked lines to check `target`, or to a new check when it is -1.
  Q_INVOKABLE void moveTicked(int target);
  Q_INVOKABLE void done();
  Q_INVOKABLE void splitEvenly();
  Q_INVOKABLE void splitBySeat();
  Q_INVOKABLE void close();

 signals:
  void dragChanged();
  void ticksChanged();

 private:
  void refresh();
  void split(NewOrderCheckoutEvent event);
  void leave();
  RecordListModel<VantorSplitLineRow>& modelOf(int number);

  VantorSplitChecksServices s_;
  OrderLoaded state_;
  VantorSplitChecks checks_;
  RecordListModel<VantorSplitCardRow> cards_;
  RecordListModel<VantorSplitLineRow> dragged_;
  std::map<int, std::unique_ptr<RecordListModel<VantorSplitLineRow>>> lines_;
  int dragSource_ = -1;
  bool leaving_ = false;
};
