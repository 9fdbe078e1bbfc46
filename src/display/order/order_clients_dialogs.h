#pragma once

#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/client_editor.h"
#include "display/order/order_clients_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One customer of the clients sheet as a row draws it.
struct OrderClientRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool editable MEMBER editable)

 public:
  QString name;
  bool selected = false;
  bool editable = true;  // the sales point's default client has no edit icon

  bool operator==(const OrderClientRow&) const = default;
};

// What the clients views need beside the application-wide clients machine.
struct OrderClientsViews {
  std::shared_ptr<OrderClientsBloc> clients;
  KitDialogHostLookup dialogHost;
  // Hands the picked client to the open order.
  std::function<void(QString clientId)> toOrder;
  // The snack bar, for a number of milliseconds.
  std::function<void(const QString& text, int ms)> snack;
  // The client editor's setup, made as it opens: the order settings'
  // required fields read then, with their same-phone and same-e-mail checks.
  std::function<ClientEditorSetup()> editor;
};

// Raises the one client editor over `editing` (none adds a client). The
// stored client goes to `stored` first, then to the clients machine, which
// makes a new one the open order's client.
void openOrderClientEditor(const OrderClientsViews& views, std::optional<SClient> editing,
                           std::function<void(const SClient& client, bool created)> stored = {});

// The sheet that picks the order's client: the phone search, the customers
// with the picked one first, the add icon and each row's edit icon. It loads
// the customers once, when it opens; a search waits 500 ms after the last
// change. Apply hands the pick to the order; without a pick it says so.
class VelmarOrderClients : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(bool noClients READ noClients NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)

 public:
  static constexpr int kSearchDelayMs = 500;
  static constexpr int kSnackMs = 4000;

  VelmarOrderClients(OrderClientsViews views, QString orderClientId, QObject* parent = nullptr);
  ~VelmarOrderClients() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* rows() { return &rows_; }
  bool noClients() const { return rows_.records().empty(); }
  QString searchText() const { return searchText_; }
  // True once Apply handed a client on.
  bool picked() const { return picked_; }

  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void pick(int index);
  Q_INVOKABLE void edit(int index);
  // A long press: as the edit icon.
  Q_INVOKABLE void holdRow(int index);
  Q_INVOKABLE void addClient();
  Q_INVOKABLE void apply();

 signals:
  void changed();
  // The list moves to its top, where the picked client goes.
  void toTop();

 private:
  void show(const OrderClientsState& state);
  const SClient* clientAt(int index) const;

  OrderClientsViews views_;
  Subscription states_;
  RecordListModel<OrderClientRow> rows_;
  std::vector<SClient> shown_;
  QString searchText_;
  QTimer searchDelay_;
  bool picked_ = false;
  OrderClientsBlocStatus lastStatus_ = OrderClientsBlocStatus::initial;
};

// Raises the clients sheet for the order's client `clientId` and answers
// once it closed: true when a client was handed to the order, none when no
// window could show it.
QCoro::Task<std::optional<bool>> pickOrderClient(OrderClientsViews views, QString clientId);
