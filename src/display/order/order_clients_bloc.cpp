#include "display/order/order_clients_bloc.h"

#include <algorithm>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/models/s_automated_point.h"
#include "domain/order/order_bloc.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

const QString kOrderClientsBlocClass = QStringLiteral("OrderClientBloc");
const QString kOrderClientsTable = QStringLiteral("s_clients");

QString orderClientsText(const char16_t* key) { return AppLocalizations::instance().text(key); }

bool sameOrderClient(const SClient& a, const SClient& b) {
  return a.id == b.id && a.name == b.name && a.fullname == b.fullname && a.phone == b.phone && a.email == b.email &&
         a.birthday == b.birthday && a.isgroup == b.isgroup;
}

bool sameOrderClientList(const std::vector<SClient>& a, const std::vector<SClient>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameOrderClient);
}

// The picked client first, then the rest by id.
void sortOrderClientsPickedFirst(std::vector<SClient>& clients, const std::optional<QString>& picked) {
  std::stable_sort(clients.begin(), clients.end(), [&](const SClient& a, const SClient& b) {
    const bool aPicked = picked && a.id == *picked;
    const bool bPicked = picked && b.id == *picked;
    if (aPicked != bPicked) return aPicked;
    return a.id < b.id;
  });
}

// The five columns of a new or edited customer.
Row orderClientRow(const QString& name, const QString& phone, const QString& email,
                   const std::optional<QString>& birthday) {
  Row row = Json::object();
  row["name"] = json::utf8(name);
  row["fullname"] = json::utf8(name);
  row["email"] = json::utf8(email);
  row["phone"] = json::utf8(phone);
  if (birthday) row["birthday"] = json::utf8(*birthday);
  return row;
}

}  // namespace

OrderClientsState OrderClientsState::next(OrderClientsBlocStatus nextStatus) const {
  OrderClientsState copy = *this;
  copy.status = nextStatus;
  copy.nameError.reset();
  copy.phoneError.reset();
  copy.emailError.reset();
  copy.error.reset();
  return copy;
}

bool OrderClientsState::operator==(const OrderClientsState& other) const {
  return status == other.status && searchValue == other.searchValue && name == other.name && phone == other.phone &&
         email == other.email && birthday == other.birthday && selectedClientId == other.selectedClientId &&
         defaultClientId == other.defaultClientId && nameError == other.nameError &&
         phoneError == other.phoneError && emailError == other.emailError && error == other.error &&
         sameOrderClientList(clients, other.clients) && sameOrderClientList(searchedClients, other.searchedClients);
}

OrderClientRequiredFields OrderClientRequiredFields::of(const QString& text) {
  return {text.contains(QLatin1Char('0')), text.contains(QLatin1Char('1')), text.contains(QLatin1Char('2'))};
}

OrderClientsBloc::OrderClientsBloc(Services services, QObject* parent)
    : Bloc(OrderClientsState{}, parent), services_(std::move(services)) {
  on<Boxed>(&OrderClientsBloc::handle, sequential());
}

void OrderClientsBloc::add(OrderClientsEvent event) {
  ++pending_;
  Bloc::add(std::make_shared<const OrderClientsEvent>(std::move(event)));
}

void OrderClientsBloc::fail(Emit& emitter, std::exception_ptr error) {
  if (!emitter.isActive()) return;
  OrderClientsState failed = emitter.state().next(OrderClientsBlocStatus::failed);
  failed.error = ExceptionUtils::describe(error);
  emitter(std::move(failed));
}

QCoro::Task<> OrderClientsBloc::handle(const Boxed& event, Emit& emitter) {
  const Boxed held = event;  // the event outlives the bloc's queue while it runs
  QString method;
  std::exception_ptr failure;
  try {
    if (const auto* e = std::get_if<OrderClientsLoadClients>(held.get())) {
      method = QStringLiteral("_load");
      co_await loadClients(*e, emitter);
    } else if (const auto* e = std::get_if<OrderClientsSearchByPhoneNumber>(held.get())) {
      method = QStringLiteral("_search");
      search(*e, emitter);
    } else if (const auto* e = std::get_if<OrderClientsSelectClient>(held.get())) {
      method = QStringLiteral("_selectClient");
      selectClient(*e, emitter);
    } else if (const auto* e = std::get_if<OrderClientsAddNameChanged>(held.get())) {
      OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::completed);
      next.name = e->text;
      emitter(std::move(next));
    } else if (const auto* e = std::get_if<OrderClientsAddPhoneChanged>(held.get())) {
      OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::completed);
      next.phone = e->text;
      emitter(std::move(next));
    } else if (const auto* e = std::get_if<OrderClientsAddEmailChanged>(held.get())) {
      OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::completed);
      next.email = e->text;
      emitter(std::move(next));
    } else if (const auto* e = std::get_if<OrderClientsAddBirthdayChanged>(held.get())) {
      OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::completed);
      next.birthday = e->text;
      emitter(std::move(next));
    } else if (std::holds_alternative<OrderClientsClientAdded>(*held)) {
      method = QStringLiteral("_clientCreated");
      co_await clientAdded(emitter);
    } else if (const auto* e = std::get_if<OrderClientsClientAddedQuenda>(held.get())) {
      method = QStringLiteral("_clientCreated");
      co_await clientAddedQuenda(*e, emitter);
    } else if (std::holds_alternative<OrderClientdsSaveChanges>(*held)) {
      method = QStringLiteral("_saveChanges");
      co_await saveChanges(emitter);
    } else if (std::holds_alternative<OrderClientsDispose>(*held)) {
      OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::initial);
      next.name.clear();
      next.email.clear();
      next.birthday.clear();
      next.phone.clear();
      next.searchValue.clear();
      emitter(std::move(next));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), kOrderClientsBlocClass, method);
    fail(emitter, failure);
  }
  if (emitter.isActive()) --pending_;
}

QCoro::Task<> OrderClientsBloc::loadClients(const OrderClientsLoadClients& event, Emit& emitter) {
  const OrderClientsLoadClients request = event;
  Services s = services_;
  emitter(emitter.state().next(OrderClientsBlocStatus::loading));
  co_await s.syncTable->handle(kOrderClientsTable);
  std::vector<SClient> clients = co_await s.clients->getClientsWithCondition();
  if (request.clientId && !request.clientId->isEmpty() && !clients.empty()) {
    const auto named = std::find_if(clients.begin(), clients.end(),
                                    [&](const SClient& client) { return client.id == *request.clientId; });
    if (named != clients.end()) std::rotate(clients.begin(), named, named + 1);
  }
  std::optional<QString> defaultClient;
  const std::optional<QString> apid = s.preference ? s.preference(QStringLiteral("apid")) : std::nullopt;
  if (apid && !apid->isEmpty()) {
    const std::optional<SAutomatedPoint> point = co_await s.salesPoints->handle(*apid);
    if (point) defaultClient = point->cashclientid == QLatin1String("null") ? QString() : point->cashclientid;
  }
  if (!emitter.isActive()) co_return;
  OrderClientsState done = emitter.state().next(OrderClientsBlocStatus::completed);
  done.clients = std::move(clients);
  if (request.clientId) done.selectedClientId = request.clientId;
  if (defaultClient) done.defaultClientId = *defaultClient;
  if (request.clearSearch) done.searchValue.clear();
  emitter(std::move(done));
}

void OrderClientsBloc::search(const OrderClientsSearchByPhoneNumber& event, Emit& emitter) {
  const OrderClientsState& current = emitter.state();
  std::vector<SClient> found;
  for (const SClient& client : current.clients) {
    if (client.phone.contains(event.text, Qt::CaseSensitive)) found.push_back(client);
  }
  sortOrderClientsPickedFirst(found, current.selectedClientId);
  OrderClientsState next = current.next(current.status);
  next.searchedClients = std::move(found);
  next.searchValue = event.text;
  emitter(std::move(next));
}

QString OrderClientsBloc::formText(const QString& stored) {
  return stored == QLatin1String("null") ? QString() : stored;
}

void OrderClientsBloc::selectClient(const OrderClientsSelectClient& event, Emit& emitter) {
  OrderClientsState next = emitter.state().next(OrderClientsBlocStatus::completed);
  next.selectedClientId = event.client.id;
  sortOrderClientsPickedFirst(next.clients, next.selectedClientId);
  sortOrderClientsPickedFirst(next.searchedClients, next.selectedClientId);
  next.name = formText(event.client.name);
  next.phone = formText(event.client.phone);
  next.email = formText(event.client.email);
  next.birthday = formText(event.client.birthday);
  emitter(std::move(next));
}

QCoro::Task<bool> OrderClientsBloc::anotherClientHas(std::optional<QString> phone, std::optional<QString> email,
                                                     std::optional<QString> except) {
  std::shared_ptr<GetLocalClientsBy> clientsBy = services_.clientsBy;
  const std::vector<SClient> found = co_await clientsBy->handle(std::move(phone), std::move(email));
  co_return std::any_of(found.begin(), found.end(),
                        [&](const SClient& client) { return !except || client.id != *except; });
}

QCoro::Task<> OrderClientsBloc::clientAdded(Emit& emitter) {
  const OrderClientsState form = emitter.state();
  const OrderClientRequiredFields required =
      OrderClientRequiredFields::of(services_.requiredFields ? services_.requiredFields() : QStringLiteral("0,1,2"));
  std::optional<QString> nameError;
  std::optional<QString> phoneError;
  std::optional<QString> emailError;
  if (required.name && form.name.isEmpty()) {
    nameError = orderClientsText(u"orderOrderScreenActionsChangeClientNameRequired");
  }
  if (required.phone && form.phone.isEmpty()) {
    phoneError = orderClientsText(u"orderOrderScreenActionsChangeClientPhoneRequired");
  }
  if (required.phone && !phoneError && co_await anotherClientHas(form.phone, std::nullopt, std::nullopt)) {
    phoneError = orderClientsText(u"orderOrderScreenActionsChangeClientPhoneDublicate");
  }
  if (required.email && form.email.isEmpty()) {
    emailError = orderClientsText(u"orderOrderScreenActionsChangeClientEmailRequired");
  }
  if (required.email && !form.email.isEmpty() && co_await anotherClientHas(std::nullopt, form.email, std::nullopt)) {
    emailError = orderClientsText(u"orderOrderScreenActionsChangeClientEmailDublicate");
  }
  if (form.name.isEmpty() && form.phone.isEmpty() && form.email.isEmpty()) {
    nameError = QStringLiteral("You can't create empty client");
  }
  if (!emitter.isActive()) co_return;
  if (nameError || phoneError || emailError) {
    OrderClientsState refused = emitter.state().next(OrderClientsBlocStatus::failed);
    refused.nameError = nameError;
    refused.phoneError = phoneError;
    refused.emailError = emailError;
    emitter(std::move(refused));
    co_return;
  }
  co_await createClient(form.name, form.phone, form.email, form.birthday, emitter);
}

QCoro::Task<> OrderClientsBloc::clientAddedQuenda(const OrderClientsClientAddedQuenda& event, Emit& emitter) {
  const OrderClientsClientAddedQuenda request = event;
  co_await createClient(request.name, request.phone, request.email, std::nullopt, emitter);
}

QCoro::Task<> OrderClientsBloc::createClient(QString name, QString phone, QString email,
                                             std::optional<QString> birthday, Emit& emitter) {
  Services s = services_;
  const std::optional<SClient> created = co_await s.create->handle(orderClientRow(name, phone, email, birthday));
  if (!created) {
    // Nothing was stored: the form stays open with what was typed.
    if (!emitter.isActive()) co_return;
    OrderClientsState refused = emitter.state().next(OrderClientsBlocStatus::failed);
    refused.error = orderClientsText(u"orderClientsCreateFailed");
    emitter(std::move(refused));
    co_return;
  }
  co_await s.syncTable->handle(kOrderClientsTable);
  if (!emitter.isActive()) co_return;
  if (OrderBloc* engine = s.engine ? s.engine() : nullptr) {
    engine->dOrder.clientid = created->id;
    engine->isChanged = true;
  }
  emitter(emitter.state().next(OrderClientsBlocStatus::applyChanges));
  add(OrderClientsLoadClients{created->id, false});
}

QCoro::Task<> OrderClientsBloc::saveChanges(Emit& emitter) {
  const OrderClientsState form = emitter.state();
  Services s = services_;
  const OrderClientRequiredFields required =
      OrderClientRequiredFields::of(s.requiredFields ? s.requiredFields() : QStringLiteral("0,1,2"));
  OrderClientsState refused = form.next(OrderClientsBlocStatus::failed);
  const std::optional<QString> editedId = form.selectedClientId;
  if (required.name && form.name.isEmpty()) {
    refused.nameError = QStringLiteral("Client name is required.");
  } else if (required.phone && form.phone.isEmpty()) {
    refused.phoneError = QStringLiteral("Phone is required.");
  } else if (required.phone && co_await anotherClientHas(form.phone, std::nullopt, editedId)) {
    refused.phoneError = orderClientsText(u"orderOrderScreenActionsChangeClientPhoneDublicate");
  } else if (required.email && form.email.isEmpty()) {
    refused.emailError = QStringLiteral("Email is required.");
  } else if (required.email && co_await anotherClientHas(std::nullopt, form.email, editedId)) {
    refused.emailError = orderClientsText(u"orderOrderScreenActionsChangeClientEmailDublicate");
  } else if (!editedId || editedId->isEmpty()) {
    // Not a fault of the e-mail: the form shows it as a whole.
    refused.error = QStringLiteral("Client id is missing.");
  } else if (form.name.isEmpty() && form.phone.isEmpty() && form.email.isEmpty()) {
    refused.emailError = QStringLiteral("Client information can not be empty");
  }
  if (refused.nameError || refused.phoneError || refused.emailError || refused.error) {
    if (emitter.isActive()) emitter(std::move(refused));
    co_return;
  }
  const bool stored =
      co_await s.update->handle(orderClientRow(form.name, form.phone, form.email, form.birthday), *editedId);
  if (!emitter.isActive()) co_return;
  if (!stored) {
    OrderClientsState failed = emitter.state().next(OrderClientsBlocStatus::failed);
    failed.error = orderClientsText(u"orderClientsUpdateFailed");
    emitter(std::move(failed));
    co_return;
  }
  co_await s.syncTable->handle(kOrderClientsTable);
  if (!emitter.isActive()) co_return;
  OrderClientsState applied = emitter.state().next(OrderClientsBlocStatus::applyChanges);
  applied.name.clear();
  applied.email.clear();
  applied.birthday.clear();
  applied.phone.clear();
  emitter(std::move(applied));
  add(OrderClientsLoadClients{std::nullopt, false});
}
