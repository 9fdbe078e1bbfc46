#include "display/delivery/clients/delivery_clients_sheet.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/delivery/delivery_logging.h"
#include "domain/order/delivery_hand_over.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace {

namespace ClientRules = DeliveryClientRules;

QString deliveryClientsText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// A stored text as a form shows it: none, or the text "null", is empty.
QString deliveryFormText(const std::optional<QString>& stored) {
  if (!stored || *stored == QLatin1String("null")) return QString();
  return *stored;
}
QString deliveryFormText(const QString& stored) {
  return deliveryFormText(std::optional<QString>(stored));
}

// The new-client view's client fields: every contact, whatever the venue's
// required fields, and never a phone another client has.
std::unique_ptr<FormModel> newClientForm(const DeliveryClientsViews& views) {
  ClientEditorSetup setup = views.editor ? views.editor() : ClientEditorSetup();
  setup.required = {true, true, true};
  setup.refusesSamePhone = true;
  setup.offersBirthday = false;
  return ClientEditor::form(setup, std::nullopt);
}

FormFieldSpec deliveryAddressField(const char* column, const char* labelKey, const char* hintKey = "",
                                   bool required = true) {
  FormFieldSpec spec;
  spec.key = QString::fromLatin1(column);
  spec.labelKey = QString::fromLatin1(labelKey);
  spec.hintKey = QString::fromLatin1(hintKey);
  spec.required = required;
  return spec;
}

// The new client's first address, by the columns of its row; the bloc
// stores it once the client exists.
std::unique_ptr<FormModel> newAddressForm() {
  auto form = std::make_unique<FormModel>(std::vector<FormFieldSpec>{
      deliveryAddressField("full_address", "deliveryClientsAddress", "deliveryClientChooseRequiredFieldAdressBox"),
      deliveryAddressField("unit", "", "deliveryClientChooseRequiredFieldAdressApt", false),
      deliveryAddressField("city", "deliveryClientChooseCityTitle"),
      deliveryAddressField("state", "deliveryClientChooseStateTitle"),
      deliveryAddressField("postal_zip_code", "deliveryClientChooseZipTitle"),
      deliveryAddressField("name", "deliveryClientChooseAdrressTitle")});
  form->load(Json::object());
  return form;
}

QString deliveryFieldText(const FormModel& form, const char* key) {
  const FormField* field = form.field(QString::fromLatin1(key));
  return field ? field->text().trimmed() : QString();
}

void raiseDeliveryDialog(const KitDialogHostLookup& lookup, std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = lookup ? lookup() : nullptr;
  if (!host || !host->raise(std::move(dialog)))
    qCWarning(lcDisplayDelivery) << "no window to show a client dialog";
}

// The editor's alerts: "Error" with the message and "Ok".
void deliveryAlert(const KitDialogHostLookup& lookup, const QString& message) {
  raiseDeliveryDialog(lookup,
                      std::make_shared<KitAlertDialog>(deliveryClientsText(u"deliveryClientsError"), message,
                                                       deliveryClientsText(u"kitDialogsOk"), true));
}

}  // namespace

DeliveryClientsSheet::DeliveryClientsSheet(DeliveryClientsViews views, QObject* parent)
    : KitOverlayDialog(parent),
      views_(std::move(views)),
      clientForm_(newClientForm(views_)),
      addressForm_(newAddressForm()) {
  connect(clientForm_.get(), &FormModel::changed, this, &DeliveryClientsSheet::formChanged);
  connect(addressForm_.get(), &FormModel::changed, this, &DeliveryClientsSheet::formChanged);
  // A choice of an earlier opening that no order took is not this one's.
  if (views_.handOver) views_.handOver->clear();
  if (!views_.clients) return;
  states_ = views_.clients->onState([this](const DeliveryClientsState& state) { show(state); });
  effects_ = views_.clients->onEffect([this](const DeliveryClientsEffect& effect) { take(effect); });
  show(views_.clients->state());
  // Once per opening, whatever the table holds: a redraw never asks again.
  views_.clients->add(DeliveryGetClients{});
}

DeliveryClientsSheet::~DeliveryClientsSheet() = default;

bool DeliveryClientsSheet::formComplete() const {
  // Blue once every field is filled, the unit too; it creates without one.
  return clientForm_->valid() &&
         (pickup() || (addressForm_->valid() && !deliveryFieldText(*addressForm_, "unit").isEmpty()));
}

QUrl DeliveryClientsSheet::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/clients/DeliveryClientsPanel.qml"));
}

DeliveryClientsSheet::View DeliveryClientsSheet::view() const {
  if (adding_) return View::Add;
  return clientView_ ? View::Client : View::List;
}

QString DeliveryClientsSheet::title() const {
  if (adding_) return deliveryClientsText(u"deliveryClientChooseAddNewClient");
  return deliveryClientsText(pickup() ? u"deliveryClientChoosePickUpOrder"
                                      : u"deliveryClientChooseDeliveryOrder");
}

const SClient* DeliveryClientsSheet::client(const QString& id) const {
  if (id.isEmpty()) return nullptr;
  for (const SClient& c : clients_)
    if (c.id == id) return &c;
  return nullptr;
}

QString DeliveryClientsSheet::clientName() const {
  const SClient* c = client(selectedClientId_);
  return c ? deliveryFormText(c->name) : QString();
}
QString DeliveryClientsSheet::clientPhone() const {
  const SClient* c = client(selectedClientId_);
  return c ? deliveryFormText(c->phone) : QString();
}
QString DeliveryClientsSheet::clientEmail() const {
  const SClient* c = client(selectedClientId_);
  return c ? deliveryFormText(c->email) : QString();
}

void DeliveryClientsSheet::show(const DeliveryClientsState& state) {
  clients_ = state.clients;
  ClientRules::sortNewestFirst(clients_);
  allAddresses_ = state.addresses;
  showClients();
  showAddresses();
  emit clientChanged();
}

void DeliveryClientsSheet::showClients() {
  shown_ = searchText_.isEmpty() ? clients_ : ClientRules::search(clients_, searchText_);
  std::vector<DeliveryClientRow> rows;
  rows.reserve(shown_.size());
  for (const SClient& c : shown_)
    rows.push_back({c.name, deliveryFormText(c.phone), c.id == selectedClientId_});
  rows_.updateRecords(std::move(rows));
  emit listChanged();
}

void DeliveryClientsSheet::showAddresses() {
  shownAddresses_.clear();
  std::vector<DeliveryAddressRow> rows;
  if (!selectedClientId_.isEmpty() && !pickup()) {
    for (const SAddress& a : allAddresses_) {
      if (a.tableRowId != selectedClientId_) continue;
      shownAddresses_.push_back(a);
      rows.push_back({deliveryFormText(a.name), deliveryFormText(a.fullAddress),
                      ClientRules::addressDetails(a), a.id == selectedAddressId_});
    }
  }
  addressRows_.updateRecords(std::move(rows));
}

void DeliveryClientsSheet::take(const DeliveryClientsEffect& effect) {
  if (const auto* made = std::get_if<DeliveryClientCreated>(&effect)) {
    if (!busy_ || made->request != request_) return;
    busy_ = false;
    emit busyChanged();
    handOverAndOpen(made->clientId, made->addressId, made->phone);
    return;
  }
  const auto& refused = std::get<DeliveryClientNotCreated>(effect);
  if (!busy_ || refused.request != request_) return;
  busy_ = false;
  emit busyChanged();
  // The view stays as typed, holding the client made: sending it again
  // makes only the address.
  alert(u"deliveryClientsAddressNotCreated");
}

void DeliveryClientsSheet::alert(const char16_t* key) {
  deliveryAlert(views_.dialogHost, deliveryClientsText(key));
}

void DeliveryClientsSheet::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  raiseDeliveryDialog(views_.dialogHost, std::move(dialog));
}

void DeliveryClientsSheet::handOverAndOpen(const QString& clientId, const QString& addressId,
                                           const QString& phone) {
  if (views_.handOver)
    views_.handOver->choose(DeliverySelection{clientId, pickup() ? QString() : addressId, phone});
  const ClientRules::OrderKind kind = kind_;
  close();
  if (views_.openOrder) views_.openOrder(kind);
}

void DeliveryClientsSheet::setPickup(bool pickup) {
  if (!isOpen() || busy_) return;
  kind_ = pickup ? ClientRules::OrderKind::pickup : ClientRules::OrderKind::delivery;
  showAddresses();
  emit viewChanged();
  emit clientChanged();
  emit formChanged();
}

void DeliveryClientsSheet::search(const QString& text) {
  if (!isOpen()) return;
  searchText_ = text;
  showClients();
}

void DeliveryClientsSheet::pickClient(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(shown_.size())) return;
  selectedClientId_ = shown_[static_cast<std::size_t>(index)].id;
  selectedAddressId_.clear();
  clientView_ = true;
  showClients();
  showAddresses();
  emit clientChanged();
  emit viewChanged();
}

void DeliveryClientsSheet::pickAddress(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(shownAddresses_.size())) return;
  selectedAddressId_ = shownAddresses_[static_cast<std::size_t>(index)].id;
  showAddresses();
  emit clientChanged();
}

void DeliveryClientsSheet::back() {
  if (!isOpen() || busy_) return;
  clientView_ = false;
  emit viewChanged();
}

void DeliveryClientsSheet::toggleAdding() {
  if (!isOpen() || busy_) return;
  adding_ = !adding_;
  emit viewChanged();
}

void DeliveryClientsSheet::editClient(int index) {
  if (!isOpen()) return;
  const SClient* c = nullptr;
  if (index < 0) {
    c = client(selectedClientId_);
  } else if (index < static_cast<int>(shown_.size())) {
    c = &shown_[static_cast<std::size_t>(index)];
  }
  if (!c) return;
  spawnGuarded(
      [self = QPointer<DeliveryClientsSheet>(this), client = *c]() -> QCoro::Task<> {
        if (self) co_await self->openClientEditor(client);
      },
      lcDisplayDelivery(), QStringLiteral("DeliveryClientsSheet"), QStringLiteral("editClient"));
}

QCoro::Task<> DeliveryClientsSheet::openClientEditor(SClient client) {
  const QPointer<DeliveryClientsSheet> self(this);
  // The venue's required fields, read anew as the editor opens.
  std::vector<int> required{0, 1, 3};
  if (views_.requiredFields) {
    const std::function<QCoro::Task<std::vector<int>>()> read = views_.requiredFields;
    required = co_await read();
  }
  if (!self || !isOpen() || !views_.editor) co_return;
  ClientEditorSetup setup = views_.editor();
  if (!setup.dialogs) setup.dialogs = views_.dialogHost;
  setup.required = ClientRequiredFields::ofNumbers(required);
  setup.editTitleKey = QStringLiteral("deliveryClientChooseEditClient");
  std::weak_ptr<DeliveryClientsBloc> clients = views_.clients;
  setup.saved = [clients](const SClient&, bool) {
    // The editor wrote the local copy: reading it shows the change.
    if (auto machine = clients.lock()) machine->add(DeliveryGetClients{});
  };
  ClientEditor::open(setup, client);
}

void DeliveryClientsSheet::addAddress() {
  if (!isOpen() || selectedClientId_.isEmpty()) return;
  raise(std::make_shared<DeliveryAddressForm>(views_, selectedClientId_, std::nullopt));
}

void DeliveryClientsSheet::editAddress(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(shownAddresses_.size())) return;
  raise(std::make_shared<DeliveryAddressForm>(views_, selectedClientId_,
                                              shownAddresses_[static_cast<std::size_t>(index)]));
}

void DeliveryClientsSheet::createOrder() {
  if (!isOpen() || busy_) return;
  const SClient* c = client(selectedClientId_);
  if (!c) return;
  if (!orderReady()) {
    alert(u"deliveryClientsChooseAddress");
    return;
  }
  handOverAndOpen(c->id, selectedAddressId_, c->phone);
}

void DeliveryClientsSheet::createClient() {
  if (!isOpen() || busy_ || !views_.clients) return;
  if (!pickup() && !addressForm_->valid()) {
    // Nothing is made while the address lacks a field: every field shows
    // what it lacks.
    for (FormField* field : clientForm_->fields()) field->touch();
    for (FormField* field : addressForm_->fields()) field->touch();
    return;
  }
  busy_ = true;
  emit busyChanged();
  spawnGuarded(
      [self = QPointer<DeliveryClientsSheet>(this)]() -> QCoro::Task<> {
        if (self) co_await self->makeClient();
      },
      lcDisplayDelivery(), QStringLiteral("DeliveryClientsSheet"), QStringLiteral("createClient"));
}

QCoro::Task<> DeliveryClientsSheet::makeClient() {
  const QPointer<DeliveryClientsSheet> self(this);
  FormModel* form = clientForm_.get();
  // A client this view made already, unchanged since, is not made again.
  bool made = !form->creating() && !form->dirty();
  if (!made) made = co_await form->saveNow();
  if (!self) co_return;
  if (!made) {
    // The form shows what was refused, on its field or as a whole.
    busy_ = false;
    emit busyChanged();
    co_return;
  }
  const SClient client = SClient::fromJson(form->loadedRow());
  const QString stored = deliveryFormText(client.phone);
  const QString phone = stored.isEmpty() ? form->field(QStringLiteral("phone"))->text() : stored;
  if (pickup()) {
    busy_ = false;
    emit busyChanged();
    handOverAndOpen(client.id, QString(), phone);
    co_return;
  }
  const FormModel& a = *addressForm_;
  request_ = views_.clients->nextRequest();
  views_.clients->add(DeliveryClientWithAddressAdded{
      client.id, phone, deliveryFieldText(a, "name"), deliveryFieldText(a, "city"),
      deliveryFieldText(a, "postal_zip_code"), deliveryFieldText(a, "state"), deliveryFieldText(a, "unit"),
      deliveryFieldText(a, "full_address"), request_});
}

DeliveryAddressForm::DeliveryAddressForm(DeliveryClientsViews views, QString clientId,
                                         std::optional<SAddress> address, QObject* parent)
    : KitOverlayDialog(parent),
      views_(std::move(views)),
      clientId_(std::move(clientId)),
      address_(std::move(address)) {
  if (!address_) return;
  start_ = {deliveryFormText(address_->fullAddress),   deliveryFormText(address_->unit),
            deliveryFormText(address_->city),          deliveryFormText(address_->state),
            deliveryFormText(address_->postalZipCode), deliveryFormText(address_->name)};
}

QUrl DeliveryAddressForm::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/clients/DeliveryAddressPanel.qml"));
}

void DeliveryAddressForm::apply(const QString& fullAddress, const QString& unit, const QString& city,
                                const QString& state, const QString& zip, const QString& name) {
  if (!isOpen()) return;
  const ClientRules::AddressForm f =
      ClientRules::AddressForm{fullAddress, unit, city, state, zip, name}.trimmed();
  if (!f.enough()) {
    deliveryAlert(views_.dialogHost, deliveryClientsText(u"deliveryClientsAllRequired"));
    return;
  }
  if (views_.clients) {
    std::optional<QString> id;
    if (address_) id = address_->id;
    views_.clients->add(
        DeliveryClientAddressAdded{clientId_, f.name, f.city, f.zip, f.state, f.unit, id, f.fullAddress});
  }
  close();
}

void DeliveryAddressForm::remove() {
  if (!isOpen() || !address_) return;
  if (views_.clients) views_.clients->add(DeliveryClientAddresRemoved{address_->id});
  close();
}

QCoro::Task<bool> openDeliveryClientsSheet(DeliveryClientsViews views, AccessPinPort& accessPin) {
  if (!co_await accessPin.showAccessToFeatureDialog({&ApplicationRights::posInterfaceDelivery}))
    co_return false;
  KitDialogHost* host = views.dialogHost ? views.dialogHost() : nullptr;
  if (!host) co_return false;
  co_return host->raise(std::make_shared<DeliveryClientsSheet>(std::move(views)));
}
