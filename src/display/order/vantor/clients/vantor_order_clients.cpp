#include "display/order/vantor/clients/vantor_order_clients.h"

#include <QPointer>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_dialogs.h"
#include "domain/order/order_states.h"

namespace VantorClientsRules {

std::vector<OrderEvent> saveEvents(const OrderLoaded& state, const QString& clientId) {
  const DOrder& header = state.dOrder;
  OrderEventSubmitted submit;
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
  show(clients->state());
  // Once per opening, and with the search of an earlier opening cleared:
  // the field starts empty, so the list must not stay filtered by it.
  std::optional<QString> first;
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
  const bool failedNow = state.status == OrderClientsBlocStatus::failed && lastStatus_ != state.status;
  lastStatus_ = state.status;
  if (failedNow && state.error && isOpen() && p_.views.snack) p_.views.snack(*state.error, kSnackMs);
  emit changed();
}

const SClient* VantorOrderClients::clientAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return nullptr;
  return &shown_[static_cast<std::size_t>(index)];
}

void VantorOrderClients::search(const QString& text) {
  if (!isOpen() || !p_.views.clients) return;
  searchText_ = text;
  emit changed();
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
  p_.views.clients->add(OrderClientsSelectClient{picked});
}

void VantorOrderClients::openForm(std::optional<SClient> editing, bool disposeAfter) {
  auto form = std::make_shared<VantorOrderClientForm>(p_.views, std::move(editing));
  if (disposeAfter) {
    std::weak_ptr<OrderClientsBloc> clients = p_.views.clients;
    connect(form.get(), &KitOverlayDialog::closed, this, [clients] {
      if (auto machine = clients.lock()) machine->add(OrderClientsDispose{});
    });
  }
  raiseOrderDialog(p_.views.dialogHost, std::move(form), "the client form");
}

void VantorOrderClients::edit(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client || client->id == p_.views.clients->state().defaultClientId) return;
  // A copy: the selection redraws the list, which drops the row read.
  const SClient picked = *client;
  p_.views.clients->add(OrderClientsSelectClient{picked});
  openForm(picked, false);
}

void VantorOrderClients::holdRow(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client || client->id == p_.views.clients->state().defaultClientId) return;
  // A copy: the selection redraws the list, which drops the row read.
  const SClient picked = *client;
  p_.views.clients->add(OrderClientsSelectClient{picked});
  openForm(picked, true);
}

void VantorOrderClients::addClient() {
  if (!isOpen() || !p_.views.clients) return;
  p_.views.clients->add(OrderClientsDispose{});
  openForm(std::nullopt, true);
}

void VantorOrderClients::save() {
  if (!isOpen() || !p_.views.clients) return;
  const std::optional<QString> chosen = p_.views.clients->state().selectedClientId;
  if (!chosen || chosen->isEmpty()) {
    if (p_.views.snack) p_.views.snack(AppLocalizations::instance().text(u"orderClientsNotPicked"), kSnackMs);
    return;
  }
  const auto toOrder = p_.views.toOrder;
  const QString id = *chosen;
  close();
  if (toOrder) toOrder(id);
}

VantorOrderClientForm::VantorOrderClientForm(OrderClientsViews views, std::optional<SClient> editing,
                                             QObject* parent)
    : VelmarOrderClientActionDialog(views, std::move(editing), parent), views_(std::move(views)) {}

QUrl VantorOrderClientForm::source() const {
  return QUrl(
      QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/clients/VantorOrderClientFormPanel.qml"));
}

void VantorOrderClientForm::openCalendar() {
  if (!isOpen()) return;
  const QDate today = views_.today ? views_.today() : QDate::currentDate();
  const QDate start = QDate::fromString(birthday(), QStringLiteral("yyyy-MM-dd"));
  QPointer<VantorOrderClientForm> self(this);
  raiseOrderDialog(views_.dialogHost,
                   std::make_shared<VantorBirthdayPicker>(today, start,
                                                          [self](QDate day) {
                                                            if (self) self->setBirthday(day);
                                                          }),
                   "the birthday calendar");
}

VantorBirthdayPicker::VantorBirthdayPicker(QDate today, QDate start, std::function<void(QDate)> picked,
                                           QObject* parent)
    : KitOverlayDialog(parent),
      today_(today.isValid() ? today : QDate::currentDate()),
      picked_(std::move(picked)) {
  if (!start.isValid() || start > today_ || start < first()) start = today_;
  shown_ = QDate(start.year(), start.month(), 1);
}

QUrl VantorBirthdayPicker::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/clients/VantorBirthdayPanel.qml"));
}

QString VantorBirthdayPicker::caption() const {
  return IcuDateFormat(QStringLiteral("LLLL yyyy"), AppLocalizations::instance().language())
      .format(QDateTime(shown_, QTime(12, 0)));
}

void VantorBirthdayPicker::turn(int months) {
  QDate next = shown_.addMonths(months);
  const QDate lastMonth(today_.year(), today_.month(), 1);
  if (next < first()) next = first();
  if (next > lastMonth) next = lastMonth;
  if (next == shown_) return;
  shown_ = next;
  emit changed();
}

void VantorBirthdayPicker::choose(const QDate& day) {
  if (!isOpen() || !selectable(day)) return;
  const auto picked = picked_;
  close();
  if (picked) picked(day);
}

void openVantorOrderClients(VantorClientsPorts ports, const QString& clientId) {
  const KitDialogHostLookup host = ports.views.dialogHost;
  raiseOrderDialog(host, std::make_shared<VantorOrderClients>(std::move(ports), clientId),
                   "the clients sheet");
}
