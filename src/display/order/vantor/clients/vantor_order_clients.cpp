/*
 * Shows the clients machine's list in a sheet and sends searches, selections and the final pick
 * back. Each state of the machine passes through `show()`, which rebuilds `shown_` and `rows_`
 * together; the view's row index is later looked up in `shown_`, so both must keep the same order.
 * The selection lives in the machine, not in the sheet, and `save()` reads it from there. Without
 * a machine the sheet stays empty and its actions do nothing.
 */
#include "display/order/vantor/clients/vantor_order_clients.h"

#include "core/l10n/app_localizations.h"
#include "display/order/order_dialogs.h"
#include "domain/order/order_states.h"

namespace VantorClientsRules {

std::vector<OrderEvent> saveEvents(const OrderLoaded& state, const QString& clientId) {
  const DOrder& header = state.dOrder;
  OrderEventSubmitted submit;
  // The header's `objectid` serves as the table here and as the object of the reload below, so
  // both events point to the same place.
  submit.tableId = header.objectid;
  submit.orderType = header.order_type;
  submit.savingOrderWithoutSending = true;
  OrderEventLoaded load;
  load.orderId = header.id;
  load.dOrderType = header.order_type;
  load.objectId = header.objectid;
  return {OrderEventClientChanged{clientId}, std::move(submit), std::move(load)};
}

}  // namespace VantorClientsRules

VantorOrderClients::VantorOrderClients(VantorClientsPorts ports, QString orderClientId, QObject* parent)
    : KitOverlayDialog(parent), p_(std::move(ports)) {
  OrderClientsBloc* clients = p_.views.clients.get();
  if (!clients) return;
  states_ = clients->onState([this](const OrderClientsState& state) { show(state); });
  // Draws the state the machine already has, so the rows do not have to wait for the next change.
  show(clients->state());
  // Once per opening, and with the search of an earlier opening cleared:
  // the field starts empty, so the list must not stay filtered by it.
  std::optional<QString> first;
  // An empty id means the order has no client, which the machine gets as none.
  if (!orderClientId.isEmpty()) first = orderClientId;
  clients->add(OrderClientsLoadClients{first, true});
}

VantorOrderClients::~VantorOrderClients() = default;

QUrl VantorOrderClients::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/clients/VantorOrderClientsSheet.qml"));
}

void VantorOrderClients::show(const OrderClientsState& state) {
  shown_ = state.shownClients();
  std::vector<OrderClientRow> rows;
  rows.reserve(shown_.size());
  for (const SClient& client : shown_) {
    // The sales point's default client is offered but not edited.
    rows.push_back({client.name, state.selectedClientId && *state.selectedClientId == client.id,
                    client.id != state.defaultClientId});
  }
  rows_.updateRecords(std::move(rows));
  // Only the change to failed counts, so further states with the same failure do not repeat the
  // message. `lastStatus_` is updated even when no message could be shown.
  const bool failedNow = state.status == OrderClientsBlocStatus::failed && lastStatus_ != state.status;
  lastStatus_ = state.status;
  if (failedNow && state.error && isOpen() && p_.views.snack) p_.views.snack(*state.error, kSnackMs);
  emit changed();
}

// The pointer leads into `shown_` and holds only until the next `show()`; callers copy the client
// before they send anything to the machine.
const SClient* VantorOrderClients::clientAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return nullptr;
  return &shown_[static_cast<std::size_t>(index)];
}

void VantorOrderClients::search(const QString& text) {
  if (!isOpen() || !p_.views.clients) return;
  searchText_ = text;
  emit changed();
  // The search holds the machine weakly and does not touch the sheet. With "12" typed at 0 ms and
  // "123" at 300 ms, one search runs, at 800 ms, for "123".
  std::weak_ptr<OrderClientsBloc> clients = p_.views.clients;
  const auto run = [clients, text] {
    if (auto machine = clients.lock()) machine->add(OrderClientsSearchByPhoneNumber{text});
  };
  // The new alarm replaces the pending one, which is released unrung.
  if (p_.clock) {
    searchAlarm_ = p_.clock->alarm(kSearchDelayMs, run);
  } else {
    run();
  }
}

void VantorOrderClients::pick(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client) return;
  const SClient picked = *client;
  emit toTop();
  // No null check is needed: a client was found, and `shown_` is filled only when there is a
  // machine.
  p_.views.clients->add(OrderClientsSelectClient{picked});
}

void VantorOrderClients::edit(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client || client->id == p_.views.clients->state().defaultClientId) return;
  // A copy: the selection redraws the list, which drops the row read.
  const SClient picked = *client;
  p_.views.clients->add(OrderClientsSelectClient{picked});
  openOrderClientEditor(p_.views, picked);
}

// Goes through `edit()`, so a long press on the default client does nothing either.
void VantorOrderClients::holdRow(int index) { edit(index); }

void VantorOrderClients::addClient() {
  if (!isOpen() || !p_.views.clients) return;
  openOrderClientEditor(p_.views, std::nullopt);
}

void VantorOrderClients::save() {
  if (!isOpen() || !p_.views.clients) return;
  const std::optional<QString> chosen = p_.views.clients->state().selectedClientId;
  if (!chosen || chosen->isEmpty()) {
    if (p_.views.snack) p_.views.snack(AppLocalizations::instance().text(u"orderClientsNotPicked"), kSnackMs);
    return;
  }
  // Callback and id are copied first, so nothing is read from the sheet after `close()`.
  const auto toOrder = p_.views.toOrder;
  const QString id = *chosen;
  close();
  if (toOrder) toOrder(id);
}

void openVantorOrderClients(VantorClientsPorts ports, const QString& clientId) {
  // Copied before the call below, whose arguments may be evaluated in any order, so the move of
  // `ports` could otherwise empty the lookup first.
  const KitDialogHostLookup host = ports.views.dialogHost;
  raiseOrderDialog(host, std::make_shared<VantorOrderClients>(std::move(ports), clientId),
                   "the clients sheet");
}
