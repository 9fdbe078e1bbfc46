#pragma once

// The Vantor clients sheet "Select Client", over the application-wide
// clients machine. The sheet loads the clients once as it opens, with the
// order's client first and selected; the phone search runs 500 ms after the
// last change, with that change's text (a pending search is replaced, never
// repeated). Save hands the pick to the order; without a pick it says so for
// 4 s and stays. Adding and changing a client open the one client editor.

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "display/order/order_clients_dialogs.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

struct OrderLoaded;

namespace VantorClientsRules {
// What Save sends the order engine, in order: the client, the order stored
// without sending its lines to the kitchen, and the order loaded again.
std::vector<OrderEvent> saveEvents(const OrderLoaded& state, const QString& clientId);
}  // namespace VantorClientsRules

struct VantorClientsPorts {
  OrderClientsViews views;  // its toOrder hands the picked client on
  std::shared_ptr<Clock> clock;
};

class VantorOrderClients : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order options")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // changed: the rows' content and the search text.
  Q_PROPERTY(bool noClients READ noClients NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)

 public:
  static constexpr int kSearchDelayMs = 500;
  static constexpr int kSnackMs = 4000;

  VantorOrderClients(VantorClientsPorts ports, QString orderClientId, QObject* parent = nullptr);
  ~VantorOrderClients() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* rows() { return &rows_; }
  bool noClients() const { return rows_.records().empty(); }
  QString searchText() const { return searchText_; }

  Q_INVOKABLE void search(const QString& text);
  // A tap: the list goes to its top and the client is selected.
  Q_INVOKABLE void pick(int index);
  // The row's edit icon.
  Q_INVOKABLE void edit(int index);
  // A long press on a row.
  Q_INVOKABLE void holdRow(int index);
  Q_INVOKABLE void addClient();
  Q_INVOKABLE void save();

 signals:
  void changed();
  void toTop();

 private:
  void show(const OrderClientsState& state);
  const SClient* clientAt(int index) const;

  VantorClientsPorts p_;
  Subscription states_;
  RecordListModel<OrderClientRow> rows_;
  std::vector<SClient> shown_;
  QString searchText_;
  std::unique_ptr<Clock::Alarm> searchAlarm_;
  OrderClientsBlocStatus lastStatus_ = OrderClientsBlocStatus::initial;
};

// Raises the sheet for the order's client `clientId`.
void openVantorOrderClients(VantorClientsPorts ports, const QString& clientId);
