#pragma once

#include <QAbstractItemModel>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/order_list/dravon_order_rules.h"
#include "display/order_list/dravon/dravon_routes.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Navigator;
class OrderFunctions;

// A guest header or one line of the detail's item list.
struct DravonDetailLineRow {
  Q_GADGET
  Q_PROPERTY(bool header MEMBER header)
  Q_PROPERTY(bool wholeTable MEMBER wholeTable)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(bool modifier MEMBER modifier)

 public:
  bool header = false;
  bool wholeTable = false;
  QString text;    // the guest title or the line's name
  QString detail;  // the item count or the quantity
  QString amount;
  bool voided = false;
  // A modifier of the line above, with its own price.
  bool modifier = false;
};

// One row of the totals; `accent` rows (discount, total, amount left) are
// drawn in the accent colour.
struct DravonTotalRowItem {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool accent MEMBER accent)

 public:
  QString label;
  QString amount;
  bool accent = false;
};

// One payment row of the transactions column or the refund list.
struct DravonPaymentRowItem {
  Q_GADGET
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QString mark MEMBER mark)
  Q_PROPERTY(QString orderId MEMBER orderId)
  Q_PROPERTY(QString employee MEMBER employee)
  Q_PROPERTY(bool red MEMBER red)

 public:
  QString time;
  QString date;
  QString typeName;
  QString amount;
  QString mark;
  QString orderId;
  QString employee;
  bool red = false;
  int position = 0;
};

// One action button; `tone` 0 plain, 1 green, 2 red.
struct DravonActionRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int tone MEMBER tone)

 public:
  QString label;
  int kind = 0;  // a DravonOrderRules::Action
  int tone = 0;
};

// What the detail is built from; the shell fills it.
struct DravonOrderDetailServices {
  // The signed-in employee's checkout engine, which the detail loads.
  std::function<std::shared_ptr<NewOrderCheckoutBloc>()> engine;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<std::shared_ptr<OrderFunctions>()> functions;
  std::function<bool()> tipsInUse;
  std::function<QString()> signedInEmployeeId;
  std::function<QString(double)> formatPrice;
  std::function<QString()> timePattern;
  std::function<QString()> datePattern;
  std::function<QString()> locale;
  // Voids one payment row through the terminal flow with the note;
  // completes when the flow has returned.
  std::function<QCoro::Task<>(AOrder order, TOrderPriceType payment, QString note)> voidPayment;
  // The stored order afresh; none when the server has no such order.
  std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> readOrder;
  std::function<QCoro::Task<>(QString orderId)> reprint;
  // The Yorv drawer hears the total of the order the register opens.
  std::function<void(double total)> drawerOrderUpdated;
  std::function<void(QString text)> snack;
};

// The Dravon order detail ("/yorv-detail-order"): the facts of the list
// entry, its lines by guest, the loaded order's totals and payment rows, and
// the actions the list type allows. It shows the checkout engine, into which
// it loads the order when it opens. Once a void has closed the order with
// nothing due it closes itself, answering true to the list.
//
// Lives while its page is shown; the engine belongs to the employee's
// session and outlives it. Actions it starts hold what they need.
class DravonOrderDetailController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the order detail page")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(QString orderId READ orderId CONSTANT)
  Q_PROPERTY(QString placedAt READ placedAt CONSTANT)
  Q_PROPERTY(QString statusText READ statusText CONSTANT)
  // 0 voided, 1 open, 2 settled.
  Q_PROPERTY(int statusTone READ statusTone CONSTANT)
  Q_PROPERTY(QString orderType READ orderType CONSTANT)
  Q_PROPERTY(QString employee READ employee CONSTANT)
  Q_PROPERTY(QString orderNumber READ orderNumber CONSTANT)
  Q_PROPERTY(QString note READ note CONSTANT)
  Q_PROPERTY(QString itemsTitle READ itemsTitle CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* totals READ totals CONSTANT)
  Q_PROPERTY(QAbstractItemModel* payments READ payments CONSTANT)
  Q_PROPERTY(QAbstractItemModel* allPayments READ allPayments CONSTANT)
  Q_PROPERTY(bool noTransactions READ noTransactions NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* columnActions READ columnActions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* barActions READ barActions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* barMenu READ barMenu CONSTANT)
  Q_PROPERTY(bool refundSelection READ refundSelection NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* refundRows READ refundRows CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)

 public:
  DravonOrderDetailController(DravonOrderDetailServices services, YorvDetailOrderRouteArgs args,
                              QObject* parent = nullptr);

  // Loads the order into the engine.
  void start();

  bool loading() const;
  QString orderId() const { return header().id; }
  QString placedAt() const { return args_.dateTime; }
  QString statusText() const { return status_.text; }
  int statusTone() const { return static_cast<int>(status_.tone); }
  QString orderType() const;
  QString employee() const;
  QString orderNumber() const;
  QString note() const { return header().note; }
  QString itemsTitle() const;
  QAbstractItemModel* lines() { return &lines_; }
  QAbstractItemModel* totals() { return &totals_; }
  QAbstractItemModel* payments() { return &payments_; }
  QAbstractItemModel* allPayments() { return &allPayments_; }
  bool noTransactions() const;
  QAbstractItemModel* columnActions() { return &columnActions_; }
  QAbstractItemModel* barActions() { return &barActions_; }
  QAbstractItemModel* barMenu() { return &barMenu_; }
  bool refundSelection() const { return refundSelection_; }
  QAbstractItemModel* refundRows() { return &refundRows_; }
  bool busy() const { return busy_; }

  OrderListType listType() const;
  const RecordListModel<DravonDetailLineRow>& lineRows() const { return lines_; }
  const RecordListModel<DravonTotalRowItem>& totalRows() const { return totals_; }
  const RecordListModel<DravonPaymentRowItem>& paymentRows(bool portrait) const {
    return portrait ? allPayments_ : payments_;
  }
  const RecordListModel<DravonActionRow>& actionRows() const { return columnActions_; }
  const RecordListModel<DravonActionRow>& barRows() const { return barActions_; }
  const RecordListModel<DravonActionRow>& menuRows() const { return barMenu_; }
  const RecordListModel<DravonPaymentRowItem>& refundList() const { return refundRows_; }

  // Runs an action of `DravonOrderRules::Action`; `portrait` says which
  // panel it came from.
  Q_INVOKABLE void run(int action, bool portrait);
  Q_INVOKABLE void reload();
  Q_INVOKABLE void back();
  Q_INVOKABLE void closeRefundSelection();
  // A row of the refund list: the refund of that payment.
  Q_INVOKABLE void refundRow(int row);

  // The flows, awaitable for tests.
  QCoro::Task<> runAction(DravonOrderRules::Action action, bool portrait);
  // Voids every open payment of the loaded order through the terminal, one
  // after another, and the order once all are voided.
  QCoro::Task<> voidWithNote(QString note);

 protected:
  void refresh() override;

 private:
  DravonOrderDetailController(DravonOrderDetailServices services, YorvDetailOrderRouteArgs args,
                              std::shared_ptr<NewOrderCheckoutBloc> engine, QObject* parent);
  const DOrder& header() const { return args_.orderList->aOrder.dOrder; }
  QCoro::Task<bool> allowed(const ApplicationRightModel& right);
  void load();
  DravonPaymentRowItem paymentItem(const TOrderPriceType& payment, bool negativeRed) const;
  VenueDateTimeFormat dateTimeFormat() const;
  void raise(std::shared_ptr<KitOverlayDialog> dialog);

  DravonOrderDetailServices s_;
  YorvDetailOrderRouteArgs args_;
  std::shared_ptr<NewOrderCheckoutBloc> engine_;
  DravonOrderRules::Status status_;
  RecordListModel<DravonDetailLineRow> lines_;
  RecordListModel<DravonTotalRowItem> totals_;
  RecordListModel<DravonPaymentRowItem> payments_;
  RecordListModel<DravonPaymentRowItem> allPayments_;
  RecordListModel<DravonActionRow> columnActions_;
  RecordListModel<DravonActionRow> barActions_;
  RecordListModel<DravonActionRow> barMenu_;
  RecordListModel<DravonPaymentRowItem> refundRows_;
  bool refundSelection_ = false;
  bool busy_ = false;
  bool closed_ = false;
};
