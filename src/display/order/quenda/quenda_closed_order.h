#pragma once

// The second edition's view of an order the engine cannot update because it
// is closed: what was sold, with each line's voids taken off its quantity in
// the view only, and the ways on (back, reopen, reorder). The album page
// shows it in place of the order; the portrait page hosts the same view in
// a dialog. Reopen and Reorder ask the access PIN of their right.

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/order_events.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;
class Navigator;

namespace QuendaClosedOrderRules {

struct ShownLine {
  TOrder line;             // as stored
  double netQuantity = 0;  // its quantity less its voids
  std::vector<TOrder> modifiers;
  double amount = 0;  // its total with its modifiers', less its voids' while some is left
};

// A line's (or modifier line's) total: its sale sum plus the taxes added to
// the price, each by its fee amount when it has one, else its tax amount.
double lineTotal(const TOrder& line);
// The top-level lines that are not voids, in order, each with the voids
// that name it taken off; the order's lines stay as they are.
std::vector<ShownLine> shownLines(const std::vector<TOrder>& lines);
// A cash payment takes its discount off the lines' sale sums; the view
// gives each line still sold its share of `cashDiscount` back, in
// proportion to its amount (the last such line takes the rounding), so that
// the lines read the prices they were sold at and the discount shows once,
// as the paper prints it.
void giveBackCashDiscount(std::vector<ShownLine>& shown, double cashDiscount);
// What a new order of the same items starts with: the shown lines still
// sold, each with its net quantity and then its modifier lines (parentid
// naming it, their quantity per unit times the net quantity). Voids,
// fully voided lines and modifier lines are no lines of their own.
std::vector<TOrder> reorderLines(const std::vector<TOrder>& lines);
// The lines of a route's local lines, netted as reorderLines() does:
// top-level lines still sold with their modifier lines gathered under them.
std::vector<TOrder> linesOfRoute(const Json& localLines);

}  // namespace QuendaClosedOrderRules

// One shown line of the closed order.
struct QuendaClosedLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(bool active MEMBER active)
  Q_PROPERTY(bool dot MEMBER dot)
  Q_PROPERTY(bool clock MEMBER clock)
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QStringList modifierNames MEMBER modifierNames)
  Q_PROPERTY(QStringList modifierPrices MEMBER modifierPrices)

 public:
  QString name;        // in capitals
  QString amount;      // "0.00" for a negative quantity
  QString quantity;    // the net quantity
  bool active = true;  // net quantity above 0; else half opacity, struck
  bool dot = true;     // not disabled
  bool clock = false;
  QString time;                // in the venue's time form, empty for a saved line
  QStringList modifierNames;   // "2x Cheese"
  QStringList modifierPrices;  // price times quantity

  bool operator==(const QuendaClosedLineRow&) const = default;
};

struct QuendaClosedOrderServices {
  Navigator* navigator = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<void(OrderEvent)> toOrder;
  std::function<void()> popToTables;
  std::function<void(OrderReasonCreateRTableDetail)> toReasons;
  std::function<QString()> employeeName;  // the signed-in employee's full name
  std::function<QString(double)> formatPrice;
  std::function<QString()> timePattern;  // the venue's; unset: "hh:mm a"
  Clock* clock = nullptr;  // the system clock when none
};

class QuendaClosedOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page for a closed order")
  Q_PROPERTY(QString title READ title CONSTANT)
  // The order's total as the engine stored it when the order closed.
  Q_PROPERTY(QString totalText READ totalText CONSTANT)
  // What the cash payments took off as their discount, empty when none.
  Q_PROPERTY(QString cashDiscountText READ cashDiscountText CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  QuendaClosedOrderController(QuendaClosedOrderServices services, AOrder order, NavigateTo navigateTo,
                              QObject* parent = nullptr);
  ~QuendaClosedOrderController() override;

  QString title() const;
  QString totalText() const { return price(order_.dOrder.totalsum); }
  QString cashDiscountText() const;
  QAbstractItemModel* lines() { return &lines_; }
  const std::vector<QuendaClosedLineRow>& rows() const { return lines_.records(); }
  bool busy() const { return busy_; }

  Q_INVOKABLE void back();
  Q_INVOKABLE void reopen();
  Q_INVOKABLE void reorder();

  QCoro::Task<> reopenAfterPin();
  QCoro::Task<> reorderAfterPin();

 signals:
  void busyChanged();

 private:
  QCoro::Task<bool> granted(const ApplicationRightModel& right);
  QString price(double amount) const;

  QuendaClosedOrderServices s_;
  AOrder order_;
  NavigateTo navigateTo_;
  RecordListModel<QuendaClosedLineRow> lines_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
