#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/navigation/order_routes.h"
#include "domain/order_list/order_list_bloc.h"
#include "display/order_list/order_list_rows.h"
#include "display/order_list/quenda/quenda_order_list_rules.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Navigator;
class OrderFunctions;
class OrderFunctionsView;

// One row of the album table and one card of the portrait list.
struct QuendaOrderRow {
  Q_GADGET
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString tableOrType MEMBER tableOrType)
  Q_PROPERTY(bool hasTable MEMBER hasTable)
  Q_PROPERTY(QString client MEMBER client)
  Q_PROPERTY(QString server MEMBER server)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QString total MEMBER total)

 public:
  QString time;
  QString date;
  QString number;
  QString tableOrType;
  bool hasTable = false;
  QString client;  // "" without a client; the layouts draw their own dash
  QString server;
  bool voided = false;
  QString total;  // the order's total as the engine stored it
  size_t entry = 0;
};

// One entry of an actions menu or sheet.
struct QuendaActionRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int action MEMBER action)

 public:
  QString label;
  int action = 0;
};

// The Quenda order lists (album in landscape, portrait otherwise) over the
// order list's machine: the two tabs, the filters and the range, the album
// table's local sort, the portrait cards and the actions of an order.
//
// Made by the order list screen's controller over its list machine and
// lives as long as it.
class QuendaOrderListController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order list screen")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool completed READ completed NOTIFY stateChanged)
  Q_PROPERTY(int tabIndex READ tabIndex NOTIFY stateChanged)
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY stateChanged)
  // The application's version at the right of the top bar; empty while loading.
  Q_PROPERTY(QString version READ version NOTIFY stateChanged)
  Q_PROPERTY(bool showEmployeeFilter READ showEmployeeFilter CONSTANT)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QList<int> marks READ marks NOTIFY stateChanged)
  // The drop-downs' rows as the kit's field takes them, chosen by position.
  Q_PROPERTY(QAbstractItemModel* employeeItems READ employeeItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* tableItems READ tableItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* typeItems READ typeItems CONSTANT)
  Q_PROPERTY(int employeeIndex READ employeeIndex NOTIFY stateChanged)
  Q_PROPERTY(int tableIndex READ tableIndex NOTIFY stateChanged)
  Q_PROPERTY(int typeIndex READ typeIndex NOTIFY stateChanged)
  Q_PROPERTY(QString rangeDates READ rangeDates NOTIFY stateChanged)
  Q_PROPERTY(QString rangeTimes READ rangeTimes NOTIFY stateChanged)
  Q_PROPERTY(QString rangeStart READ rangeStart NOTIFY stateChanged)
  Q_PROPERTY(QString rangeEnd READ rangeEnd NOTIFY stateChanged)
  Q_PROPERTY(QDateTime start READ start NOTIFY stateChanged)
  Q_PROPERTY(QDateTime end READ end NOTIFY stateChanged)
  Q_PROPERTY(bool rangeOpen READ rangeOpen NOTIFY rangeChanged)
  Q_PROPERTY(bool startActive READ startActive NOTIFY rangeChanged)
  Q_PROPERTY(QString rangeMessage READ rangeMessage NOTIFY rangeChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  struct Services {
    std::shared_ptr<OrderListBloc> bloc;
    Navigator* navigator = nullptr;
    std::shared_ptr<AccessPinPort> accessPin;
    std::shared_ptr<OrderFunctions> functions;
    // The reason picker of the void; its warning and question are the
    // edition's own dialogs, raised on the host.
    std::shared_ptr<OrderFunctionsView> views;
    KitDialogHostLookup dialogHost;
    // Prints the order's payment receipt as a copy with its bill, one per
    // payment row when `eachPayment`.
    std::function<QCoro::Task<>(QString orderId, bool eachPayment)> reprint;
    std::function<QString()> timePattern;
    std::function<QString()> datePattern;
    std::function<QString()> locale;
    std::function<QString()> version;
  };

  explicit QuendaOrderListController(Services services, QObject* parent = nullptr);

  bool loading() const { return state().status == OrderListBlocStatus::loading; }
  bool completed() const { return state().status == OrderListBlocStatus::completed; }
  int tabIndex() const { return tab_; }
  QString employeeName() const;
  QString version() const;
  bool showEmployeeFilter() const;
  QAbstractItemModel* rows() { return &rows_; }
  const RecordListModel<QuendaOrderRow>& rowList() const { return rows_; }
  // Each column's mark (QuendaOrderListRules::Mark) in column order.
  QList<int> marks() const;
  std::optional<QuendaOrdersListSort> sort() const { return sort_; }
  QAbstractItemModel* employeeItems() { return &employees_; }
  QAbstractItemModel* tableItems() { return &tables_; }
  QAbstractItemModel* typeItems() { return &types_; }
  const RecordListModel<OrderListChoiceRow>& tableChoices() const { return tables_; }
  int employeeIndex() const;
  int tableIndex() const;
  int typeIndex() const;
  QString rangeDates() const;
  QString rangeTimes() const;
  QString rangeStart() const;
  QString rangeEnd() const;
  QDateTime start() const { return state().selectedStartDateTime; }
  QDateTime end() const { return state().selectedEndDateTime; }
  bool rangeOpen() const { return rangeOpen_; }
  bool startActive() const { return startActive_; }
  QString rangeMessage() const { return rangeMessage_; }
  QString message() const { return message_; }

  // Ignored while a load runs; otherwise that tab's list is loaded.
  Q_INVOKABLE void tapTab(int index);
  Q_INVOKABLE void tapHeader(int column);
  // The album row: the order screen, the list reloaded after it.
  Q_INVOKABLE void openRow(int row);
  Q_INVOKABLE QVariantList albumActions(int row) const;
  Q_INVOKABLE QVariantList portraitActions(int row) const;
  // `portrait`: from the card's sheet, which reprints each payment.
  Q_INVOKABLE void runAction(int row, int action, bool portrait = false);
  // The album search is checked and only sent; the portrait one is sent as
  // typed and followed by a load.
  Q_INVOKABLE void submitSearch(const QString& text, bool portrait);
  Q_INVOKABLE void clearSearch(bool portrait);
  Q_INVOKABLE void chooseEmployee(int index, bool portrait);
  Q_INVOKABLE void chooseTable(int index, bool portrait);
  Q_INVOKABLE void chooseType(int index, bool portrait);
  Q_INVOKABLE void openRange();
  Q_INVOKABLE void activateStart(bool start);
  Q_INVOKABLE void pickStart(const QDateTime& at);
  Q_INVOKABLE void pickEnd(const QDateTime& at);
  // False, with the refusal shown, when the end is before the start.
  Q_INVOKABLE bool applyRange();
  Q_INVOKABLE void cancelRange();
  Q_INVOKABLE void openTransactions();
  Q_INVOKABLE void back();
  Q_INVOKABLE void dismissMessage();
  Q_INVOKABLE bool sideBySide(double width) const { return QuendaOrderListRules::sideBySide(width); }

  QCoro::Task<> run(const SOrderList& entry, QuendaOrderListRules::Action action, bool portrait = false);
  // The void of a whole order without payments.
  QCoro::Task<> voidOrder(SOrderList entry);

 signals:
  void rangeChanged();
  void messageChanged();

 protected:
  void refresh() override;

 private:
  static QCoro::Task<> openOrder(Navigator* navigator, std::weak_ptr<OrderListBloc> bloc, OrderRouteArgs args);
  const OrderListState& state() const { return s_.bloc->state(); }
  void send(OrderListEvent event) { s_.bloc->add(std::move(event)); }
  void resort();
  OrderListType tabType() const { return tab_ == 1 ? OrderListType::closed : OrderListType::open; }
  const SOrderList* entryAt(int row) const;
  static QCoro::Task<bool> ask(KitDialogHostLookup host, QString title, QString text);
  QString rangeText(const QDateTime& at) const;

  Services s_;
  RecordListModel<QuendaOrderRow> rows_;
  RecordListModel<OrderListChoiceRow> employees_;
  RecordListModel<OrderListChoiceRow> tables_;
  RecordListModel<OrderListChoiceRow> types_;
  std::shared_ptr<const std::vector<SOrderList>> shown_;
  std::optional<QuendaOrdersListSort> sort_;
  int tab_ = 0;
  bool rangeOpen_ = false;
  bool startActive_ = true;
  QDateTime rangeStartBefore_;
  QDateTime rangeEndBefore_;
  QString rangeMessage_;
  QString message_;
};
