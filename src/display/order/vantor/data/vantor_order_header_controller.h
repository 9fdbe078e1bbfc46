#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "data/models/order_header.h"
#include "display/order/order_clients_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class EmployeePickerBloc;
class Navigator;
class OrderBloc;
class OrderClientsBloc;
class OrderItemsBloc;
class VantorOrderCubit;
struct OrderLoaded;

struct VantorOrderHeaderServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<VantorOrderCubit> view;
  std::shared_ptr<EmployeePickerBloc> employeePicker;
  std::shared_ptr<AccessPinPort> accessPin;
  // The clients machine and the client editor's setup, which the tab name opens.
  OrderClientsViews clients;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  // The pages on the router's stack, the order page included.
  std::function<int()> pageCount;
  std::function<void(const QString& text, int ms)> snack;
  // The dining options of the order menu, with the order's type.
  std::function<void(DOrderType type)> openDiningOptions;
  // The order options menu's controller, owned by the header.
  std::function<QObject*(QObject* owner)> options;
};

// The head of the Vantor order panel: the way out, the table, the tab name
// (the order's client), the number of guests, the dining option and the
// waiter. Leaving with lines neither sent nor disabled asks first; the
// guests pad adds seats or removes empty ones, highest first; the waiter
// changes behind "pos.order.change_employee".
//
// Lives per page. The clients are loaded once per order and again when the
// order's client changes, the waiter picker once per order.
class VantorOrderHeaderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order page")
  Q_PROPERTY(QString tableName READ tableName NOTIFY orderChanged)
  Q_PROPERTY(bool guestsShown READ guestsShown NOTIFY orderChanged)
  Q_PROPERTY(QString guestsText READ guestsText NOTIFY orderChanged)
  Q_PROPERTY(QString diningText READ diningText NOTIFY orderChanged)
  // clientChanged: the tab name.
  Q_PROPERTY(QString clientName READ clientName NOTIFY clientChanged)
  // waiterChanged: the waiter's button, hidden for an unknown waiter.
  Q_PROPERTY(bool waiterShown READ waiterShown NOTIFY waiterChanged)
  Q_PROPERTY(QString waiterName READ waiterName NOTIFY waiterChanged)
  // layoutChanged: the tablet's stacked buttons and the phone's narrow dialogs.
  Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged)
  Q_PROPERTY(bool mobile READ mobile NOTIFY layoutChanged)
  Q_PROPERTY(QObject* options READ options CONSTANT)

 public:
  static constexpr int kNoEmptySeatsMs = 3000;
  static constexpr int kSnackMs = 4000;

  VantorOrderHeaderController(VantorOrderHeaderServices services, QObject* parent = nullptr);
  ~VantorOrderHeaderController() override;

  QString tableName() const;
  bool guestsShown() const;
  QString guestsText() const;
  QString diningText() const;
  QString clientName() const { return clientName_; }
  bool waiterShown() const { return waiterName_.has_value(); }
  QString waiterName() const { return waiterName_.value_or(QString()); }
  bool tablet() const;
  bool mobile() const;
  QObject* options() const { return options_; }

  Q_INVOKABLE void setWindow(double width, double height);
  Q_INVOKABLE void leave();
  // The tab name: behind the right to change the order's client, the one
  // client editor over a new client with its name and phone (and the e-mail
  // when the order's settings require one); once the client is stored it
  // names the tab and the order is saved.
  Q_INVOKABLE void openTabName();
  Q_INVOKABLE void openGuests();
  Q_INVOKABLE void openDining();
  Q_INVOKABLE void openWaiter();
  QCoro::Task<> changeWaiter();
  // The guests pad's entry.
  void confirmGuests(const QString& entered);

 signals:
  void orderChanged();
  void clientChanged();
  void waiterChanged();
  void layoutChanged();

 private:
  void followOrder(const OrderLoaded& state);
  void followClients(const OrderClientsState& state);
  void showClientName(const OrderClientsState& state);
  void showWaiter();
  void editTabName();
  void discardAndLeave();
  void goToMenuOrBack(bool canPop);
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  const OrderLoaded* loaded() const;

  VantorOrderHeaderServices s_;
  QSizeF window_{1920, 1080};
  QString clientName_;
  std::optional<QString> waiterName_;
  // What the clients and the picker were last loaded for.
  std::optional<QString> clientsLoadedFor_;
  std::optional<QString> pickerLoadedFor_;
  // A client added from the tab-name dialog waits for the machine's answer.
  bool addingClient_ = false;
  QObject* options_ = nullptr;
  Subscription orderStates_;
  Subscription clientStates_;
  Subscription pickerStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
