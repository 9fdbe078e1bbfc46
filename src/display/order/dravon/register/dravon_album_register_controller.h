#pragma once

// The Dravon album register (the Yorv edition's landscape order page),
// DravonAlbumRegister.qml.
//
// A view over the order engine, the checkout engine, the menu side and the
// register's view state: the app bar across the top, the totals column on
// the left (guests, lines, totals, Save and Pay), the right panel by the
// view state's mode and the display type, and the table bar under it for a
// table order while the catalogue shows.
//
// States of the page (status):
//   Loading ──(OrderLoaded)──> Order ──(OrderInProgress)──> Progress ──(OrderLoaded)──> Order
//      │
//      └──(ShiftIsClosedState)──> ShiftClosed ──Open Shift accepted, shift made──> Progress
// Every other state of the engine shows Loading; a failure's page, once
// closed, loads the order again.
//
// A save's answer: the next loaded state (or failure) after a Save, Pay or
// bill print of this page. A hold's answer leaves (the order list, the
// tables or a new quick order); a print's answer prints the guest bill or
// splits the checks, and the page's bar then prints the split checks once.
//
// The pieces other features build (the menu, the line detail, the modifier
// selector, the search list and the dialogs) come from DravonAlbumParts; a
// slot without its piece shows a placeholder.
//
// Lives per screen: the order route makes one each time it opens; the
// engines, the menu side and the session's view state outlive it.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/order/dravon/register/dravon_album_rules.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_line_tools.h"
#include "display/order/order_screen_rules.h"
#include "display/order/order_page_core.h"
#include "domain/navigation/order_routes.h"
#include "domain/order_list/order_void_sequence.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;
class DravonAlbumRegisterController;
class DravonPortraitController;
class MoveOrderBloc;
class Navigator;
class NewOrderCheckoutBloc;
class OrderBloc;
class QuickOrderBloc;
class RegisterDisplayScope;
class SideDrawer;
class YorvCubit;
class YorvSnackBar;
struct SObjectWithOrderId;

// One row of the guest and line list.
struct DravonAlbumListRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)  // 0 guest header, 1 empty seat's hint, 2 line
  Q_PROPERTY(int seat MEMBER seat)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool current MEMBER current)
  Q_PROPERTY(bool wholeTable MEMBER wholeTable)
  Q_PROPERTY(QString lineId MEMBER lineId)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  int kind = 2;
  int seat = 0;
  QString label;
  bool current = false;
  bool wholeTable = false;
  QString lineId;
  QString name;
  QString quantity;
  QString amount;
  bool selected = false;
  int position = 0;
  bool operator==(const DravonAlbumListRow&) const = default;
};

// One row of the totals block.
struct DravonAlbumTotalRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool negative MEMBER negative)
  Q_PROPERTY(bool total MEMBER total)

 public:
  QString label;
  QString amount;
  bool negative = false;
  bool total = false;
  bool operator==(const DravonAlbumTotalRow&) const = default;
};

// One entry of a menu or of the table bar's sheet: its text and what it does.
struct DravonAlbumMenuEntry {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString action MEMBER action)
  Q_PROPERTY(bool enabled MEMBER enabled)
  Q_PROPERTY(QString column MEMBER column)

 public:
  QString text;
  QString action;
  bool enabled = true;
  QString column;
  bool operator==(const DravonAlbumMenuEntry&) const = default;
};

// The pieces of the page other features build; each answers its object (or
// null for the slot's placeholder), and the dialogs answer whether they
// opened.
class DravonAlbumParts {
 public:
  virtual ~DravonAlbumParts() = default;
  virtual std::unique_ptr<QObject> menu(DravonAlbumRegisterController&) { return nullptr; }
  virtual std::unique_ptr<QObject> productDetail(DravonAlbumRegisterController&) { return nullptr; }
  virtual std::unique_ptr<QObject> modifierSelector(DravonAlbumRegisterController&) { return nullptr; }
  virtual std::unique_ptr<QObject> searchList(DravonAlbumRegisterController&) { return nullptr; }
  // The order discount chooser; the chosen discount goes to `send`.
  virtual bool openOrderDiscount(const OrderLoaded&, std::function<void(OrderEvent)> /*send*/) {
    return false;
  }
  virtual bool openSubtotal() { return false; }
  // The note dialog with the current note; `saved` takes the new one.
  virtual bool openNote(const QString& /*note*/, std::function<void(QString)> /*saved*/) { return false; }
  // The tax-exempt dialog with the live exemption (none: an empty id); each
  // action hands its event on.
  virtual bool openTaxExempt(const DravonAlbumRules::Exemption&, std::function<void(OrderEvent)> /*send*/) {
    return false;
  }
  virtual bool openClients(const QString& /*clientId*/) { return false; }
  virtual bool openSeatOptions(int /*seat*/, int /*lines*/) { return false; }
  // The waiter picker for the order at its table; `closed` runs however it closes.
  virtual bool openEmployeePicker(const QString& /*tableName*/, const DOrder&,
                                  std::function<void()> /*closed*/) {
    return false;
  }
  virtual bool openCustomItem() { return false; }
  // The void question with its note; `confirmed` takes the typed note.
  virtual bool openVoid(bool /*portrait*/, std::function<void(QString)> /*confirmed*/) { return false; }
  virtual bool openRegisterDisplay() { return false; }
};

// What the page is built from; the order feature fills it.
struct DravonAlbumServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  // The checkout engine: its split checks and the stored order it holds
  // (none in a test that leaves it out; the ports below stand in).
  std::shared_ptr<NewOrderCheckoutBloc> checkout;
  // The checkout engine reads a stored order; splits it into checks by guests.
  std::function<void(QString orderId)> loadCheckout;
  std::function<void(int guests)> splitChecks;
  // The view state of the employee's session, which the other Dravon screens read.
  std::shared_ptr<YorvCubit> sessionView;
  std::shared_ptr<QuickOrderBloc> quickOrder;
  std::shared_ptr<RegisterDisplayScope> display;
  std::shared_ptr<MoveOrderBloc> move;
  Navigator* navigator = nullptr;
  // The order the checkout leaves for the page made when it closes; the
  // order route shares one between its pages.
  std::shared_ptr<OrderPageReturn> pageReturn;
  KitDialogHostLookup dialogHost;
  SideDrawer* drawer = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  std::shared_ptr<Clock> clock;
  EditionLookup edition;
  std::function<void()> loadReasons;
  std::function<QCoro::Task<>()> resetCustomerScreen;
  // Opens a new shift; answers once the back office has answered, true
  // when the shift exists.
  std::function<QCoro::Task<bool>()> openShift;
  // The items-quantity setting and the custom item's load, sent on opening.
  std::function<void()> loadItemsQuantitySettings;
  std::function<void()> loadCustomItem;
  // Whether the workplace prints the kitchen ticket of a stored order.
  std::function<QCoro::Task<bool>()> printSavedOrder;
  std::function<QCoro::Task<>(QString orderId)> printGuestBill;
  std::function<QCoro::Task<>(QString orderId)> printPaymentReceipt;
  std::function<QCoro::Task<>(QString orderId)> printKitchen;
  std::function<void(QString note)> setOrderNote;
  std::function<QCoro::Task<>()> popToAuthPin;
  std::function<QCoro::Task<>()> popToTables;
  // The root view's snack bar: a saved order's message looks like the
  // success it is, a refused step like a refusal.
  enum class SnackTone { success, refusal };
  std::function<void(QString text, int milliseconds, SnackTone tone)> snack;
  std::function<QString(double)> formatPrice;
  // The full name (else the name) of a client of the local list.
  std::function<std::optional<QString>(QString clientId)> clientName;
  std::function<QString()> employeeName;
  OrderVoidSequence::Ports voidPorts;
  // The tables page in its move mode; `picked` takes the chosen table.
  std::function<void(QString tableName, std::function<void(const SObjectWithOrderId&)> picked)> pickTable;
  // The reload button's pull of the table plan; answers once it has run.
  std::function<QCoro::Task<>()> syncTables;
  std::shared_ptr<DravonAlbumParts> parts;
  // The void of a saved line the menu side lowers, with its count and reason.
  OrderLineTools::Services lineTools;
};

class DravonAlbumRegisterController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order route with the order engine")
  // stateChanged: what the page shows by the engine's state.
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY stateChanged)
  // frameChanged: the right panel and the table bar.
  Q_PROPERTY(Panel panel READ panel NOTIFY frameChanged)
  Q_PROPERTY(bool tableBarShown READ tableBarShown NOTIFY frameChanged)
  Q_PROPERTY(bool orderTypePanel READ orderTypePanel NOTIFY frameChanged)
  // barChanged: the app bar.
  Q_PROPERTY(QString title READ title NOTIFY barChanged)
  Q_PROPERTY(int titleIcon READ titleIcon NOTIFY barChanged)  // 0 none, 1 green register, 2 orange register
  Q_PROPERTY(QString lineName READ lineName NOTIFY barChanged)
  Q_PROPERTY(bool backIcon READ backIcon NOTIFY barChanged)
  Q_PROPERTY(bool searchShown READ searchShown NOTIFY barChanged)
  Q_PROPERTY(bool syncing READ syncing NOTIFY barChanged)
  Q_PROPERTY(QString employee READ employee NOTIFY barChanged)
  // orderChanged: the totals column.
  Q_PROPERTY(bool hasTable READ hasTable NOTIFY orderChanged)
  Q_PROPERTY(QString guests READ guests NOTIFY orderChanged)
  Q_PROPERTY(QString customer READ customer NOTIFY orderChanged)
  Q_PROPERTY(QString typeHeader READ typeHeader NOTIFY orderChanged)
  Q_PROPERTY(QString note READ note NOTIFY orderChanged)
  Q_PROPERTY(bool startHint READ startHint NOTIFY orderChanged)
  Q_PROPERTY(bool optionsShown READ optionsShown NOTIFY orderChanged)
  Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY orderChanged)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY orderChanged)
  Q_PROPERTY(QObject* rows READ rows CONSTANT)
  // The same list as the second edition's line list draws it.
  Q_PROPERTY(QObject* lineRows READ lineRows CONSTANT)
  Q_PROPERTY(QObject* totals READ totals CONSTANT)
  Q_PROPERTY(QObject* options READ options CONSTANT)
  Q_PROPERTY(QObject* moreMenu READ moreMenu CONSTANT)
  Q_PROPERTY(QObject* sheet READ sheet CONSTANT)
  Q_PROPERTY(QObject* orderTypes READ orderTypes CONSTANT)
  Q_PROPERTY(QObject* snackBar READ snackBar CONSTANT)
  // scrollChanged: the line list's next scroll.
  Q_PROPERTY(double scrollTo READ scrollTo NOTIFY scrollChanged)
  Q_PROPERTY(int scrollDuration READ scrollDuration NOTIFY scrollChanged)
  // The pieces made apart; null for their placeholders.
  Q_PROPERTY(QObject* menuPanel READ menuPanel CONSTANT)
  Q_PROPERTY(QObject* detailPanel READ detailPanel CONSTANT)
  Q_PROPERTY(QObject* selectorPanel READ selectorPanel CONSTANT)
  Q_PROPERTY(QObject* searchPanel READ searchPanel CONSTANT)
  // The saved line's void the menu side hands on.
  Q_PROPERTY(OrderLineTools* lineTools READ lineTools CONSTANT)
  // The same page framed upright.
  Q_PROPERTY(QObject* portrait READ portrait CONSTANT)

 public:
  enum class Status {
    Loading = static_cast<int>(OrderPageCore::Status::loading),
    Progress = static_cast<int>(OrderPageCore::Status::progress),
    Order = static_cast<int>(OrderPageCore::Status::order),
    ShiftClosed = static_cast<int>(OrderPageCore::Status::shiftClosed)
  };
  Q_ENUM(Status)
  enum class Panel { None, ProductDetail, ModifierSelector, SplitView, CategoryTiles, CategoryItems };
  Q_ENUM(Panel)
  // The kinds of the line column's rows (VantorOrderPanelRow::Kind), by name.
  enum class LineRowKind {
    Head = VantorOrderPanelRow::head,
    Line = VantorOrderPanelRow::line,
    Empty = VantorOrderPanelRow::empty,
    AddSeat = VantorOrderPanelRow::addSeat
  };
  Q_ENUM(LineRowKind)

  DravonAlbumRegisterController(DravonAlbumServices services, OrderRouteArgs args, QObject* parent = nullptr);
  ~DravonAlbumRegisterController() override;

  // The shell's first show, then the register's own loads.
  void start();
  // Back from a page the register opened: the engine's order stays.
  void resume();

  Status status() const { return static_cast<Status>(core_.status()); }
  QString statusMessage() const { return core_.message(); }
  Panel panel() const;
  bool tableBarShown() const;
  bool orderTypePanel() const;
  QString title() const;
  int titleIcon() const;
  QString lineName() const;
  bool backIcon() const;
  bool searchShown() const;
  bool syncing() const { return syncs_ > 0; }
  QString employee() const;
  bool hasTable() const;
  QString guests() const;
  QString customer() const;
  QString typeHeader() const;
  QString note() const;
  bool startHint() const;
  bool optionsShown() const;
  bool saveEnabled() const;
  bool payEnabled() const;
  QObject* rows() { return &rows_; }
  QObject* portrait();
  // What the upright frame reaches of the page.
  void send(OrderEvent event) { toOrder(std::move(event)); }
  QString categoryName() const;
  RegisterDisplayType displayType() const;
  // The employee's session view, which the menu side drives.
  YorvCubit* sessionView() const { return s_.sessionView.get(); }
  // Both the page's view and the session's.
  void setMode(ModificationProduct mode);
  Q_INVOKABLE void openDrawer();
  // The shift-closed page's back key: to the tables.
  Q_INVOKABLE void leaveShiftPage();
  // The line at `position` of `seat` into the detail.
  void openLine(int seat, int position);
  QObject* lineRows() { return &lineRows_; }
  QObject* totals() { return &totals_; }
  QObject* options() { return &options_; }
  QObject* moreMenu() { return &more_; }
  QObject* sheet() { return &sheet_; }
  QObject* orderTypes() { return &orderTypes_; }
  QObject* snackBar() const;
  double scrollTo() const { return scroll_.to; }
  int scrollDuration() const { return scroll_.durationMs; }
  QObject* menuPanel() const { return menu_.get(); }
  QObject* detailPanel() const { return detail_.get(); }
  QObject* selectorPanel() const { return selector_.get(); }
  QObject* searchPanel() const { return search_.get(); }
  OrderLineTools* lineTools() const { return lineTools_.get(); }
  // The guest and position of the line last tapped, which the detail shows.
  int selectedSeat() const { return selectedSeat_; }
  int selectedPosition() const { return selectedPosition_; }
  // The detail panel gives way to the catalogue.
  void closeLineDetail();
  // A saved line goes to the kitchen again.
  void refireLine(const TOrder& line);

  const OrderLoaded* loaded() const;
  std::optional<DOrderType> chosenKind() const { return chosen_; }
  std::optional<DOrderType> argumentKind() const { return argumentKind_; }
  DravonAlbumRules::PrintRequest printRequest() const { return request_; }
  const YorvCubit& view() const { return *view_; }
  const OrderRouteArgs& args() const { return args_; }

  // The window's orientation, for the more menu.
  Q_INVOKABLE void setPortrait(bool portrait);
  // The app bar.
  Q_INVOKABLE void leading();
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void orders();
  Q_INVOKABLE void addCustom();
  Q_INVOKABLE void reload();
  Q_INVOKABLE void lock();
  Q_INVOKABLE void more(const QString& action);
  // The shift-closed page.
  Q_INVOKABLE void askToOpenShift();
  // The totals column.
  Q_INVOKABLE void hold();
  Q_INVOKABLE void pay();
  Q_INVOKABLE void chooseOrderType(int kind);
  Q_INVOKABLE void option(const QString& action);
  Q_INVOKABLE void addGuest();
  Q_INVOKABLE void tapGuest(int seat);
  Q_INVOKABLE void guestOptions(int seat);
  Q_INVOKABLE void tapLine(int row);
  // A line of lineRows tapped.
  Q_INVOKABLE void tapLineRow(int row);
  // The list's geometry, for the scroll rules.
  Q_INVOKABLE void setListGeometry(double offset, double extent, double visible);
  // An add on a seat, as the menu reports it.
  void lineAdded(int seat, const QString& itemName, bool force = false);
  // The table bar and its sheet.
  Q_INVOKABLE void bar(const QString& action);
  // Both bill prints, with whether the sheet closes afterwards.
  void printEntireBill(bool closeSheet);
  void printIndividualBills(bool closeSheet);
  // The clearing of the search and the quick-order default the menu pieces call.
  void updateOrderType();

  // The sequences behind the table bar, for the tests to wait on.
  QCoro::Task<> moveOrder();
  void moveTo(const SObjectWithOrderId& table);
  QCoro::Task<> taxExempt();
  QCoro::Task<> transferServer();
  QCoro::Task<> voidOrder(QString note);
  QCoro::Task<> orderDiscount(bool pushSubtotal);

 signals:
  void frameChanged();
  void barChanged();
  void orderChanged();
  void scrollChanged();
  // The options sheet closes.
  void sheetClosed();
  // A discount was given from the table bar and no subtotal piece showed it.
  void subtotalAsked();

 private:
  void listen(const OrderState& state);
  void follow(const OrderState& state);
  void followLoaded(const OrderLoaded& state);
  void followCheckout();
  void showLoaded(const OrderLoaded& state);
  void refreshMenus();
  void save(DravonAlbumRules::PendingSave pending, OrderScreenRules::SaveOptions options);
  void toOrder(OrderEvent event);
  void alert(const QString& text) { core_.alert(text); }
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) { return core_.raise(std::move(dialog)); }
  // Runs `act` at once, or after "Yes" when the order has unsaved changes.
  void guardUnsaved(std::function<void()> act);
  void spawn(std::function<QCoro::Task<>()> work, const char* what);
  void openCheckout(const OrderLoaded& state);
  void leave(DravonAlbumRules::LeaveTo target);
  QCoro::Task<bool> allowed(const ApplicationRightModel& right);
  void discountAction();
  void noteAction();
  void askVoid();

  DravonAlbumServices s_;
  OrderRouteArgs args_;
  OrderPageCore core_;
  std::shared_ptr<YorvCubit> view_;
  std::optional<DOrderType> argumentKind_;
  std::optional<DOrderType> chosen_;
  QString orderId_;
  DravonAlbumRules::PrintRequest request_ = DravonAlbumRules::PrintRequest::non;
  DravonAlbumRules::PendingSave pending_ = DravonAlbumRules::PendingSave::none;
  bool portrait_ = false;
  bool checkoutLoaded_ = false;
  int syncs_ = 0;
  std::optional<DravonAlbumRules::ListGeometry> list_;
  DravonAlbumRules::ScrollStep scroll_;
  DravonAlbumRules::ScrollTracking tracking_;
  std::optional<SplitChecks> lastSplit_;
  RecordListModel<DravonAlbumListRow> rows_;
  RecordListModel<VantorOrderPanelRow> lineRows_;
  RecordListModel<DravonAlbumTotalRow> totals_;
  RecordListModel<DravonAlbumMenuEntry> options_;
  RecordListModel<DravonAlbumMenuEntry> more_;
  RecordListModel<DravonAlbumMenuEntry> sheet_;
  RecordListModel<DravonAlbumMenuEntry> orderTypes_;
  std::unique_ptr<YorvSnackBar> snackBar_;
  std::unique_ptr<QObject> menu_;
  std::unique_ptr<QObject> detail_;
  std::unique_ptr<QObject> selector_;
  std::unique_ptr<QObject> search_;
  std::unique_ptr<OrderLineTools> lineTools_;
  std::unique_ptr<DravonPortraitController> uprightFrame_;
  int selectedSeat_ = -1;
  int selectedPosition_ = -1;
  Subscription orderStates_;
  Subscription checkoutStates_;
  Subscription quickStates_;
  QMetaObject::Connection viewChanges_;
  QMetaObject::Connection displayChanges_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
