#include "display/delivery/clients/delivery_clients_sheet.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "display/delivery/delivery_logging.h"
#include "domain/order/delivery_hand_over.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

namespace ClientRules = DeliveryClientRules;

const QString kDeliveryClientsDefaultMask = QStringLiteral("+1 ### ### ####");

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

DeliveryClientInputs::DeliveryClientInputs(const std::function<QString()>& phoneMask) {
  const QString mask = phoneMask ? phoneMask() : QString();
  mask_ = std::make_unique<MaskInputFormatter>(mask.isEmpty() ? kDeliveryClientsDefaultMask : mask);
}

DeliveryClientInputs::~DeliveryClientInputs() = default;

QString DeliveryClientInputs::shapePhone(const QString& typed) {
  QString kept = ClientRules::phoneCharacters(typed);
  if (kept.isEmpty()) {
    mask_->clear();
    return kept;
  }
  // A text the mask already shaped starts with the mask's fixed lead
  // ("+1 "); its digits are the mask's, not typed ones.
  const QString mask = mask_->mask();
  const QString lead = mask.left(std::max(0, static_cast<int>(mask.indexOf(QLatin1Char('#')))));
  if (!lead.isEmpty() && typed.startsWith(lead)) kept = kept.mid(ClientRules::phoneCharacters(lead).size());
  return mask_->format(kept);
}

DeliveryClientsSheet::DeliveryClientsSheet(DeliveryClientsViews views, QObject* parent)
    : KitOverlayDialog(parent), views_(std::move(views)), inputs_(views_.phoneMask) {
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
  // The form stays as typed, to be sent again; a client made without its
  // address is picked from the list instead.
  alert(refused.clientMade ? u"deliveryClientsAddressNotCreated" : u"deliveryClientsNotCreated");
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
  raise(std::make_shared<DeliveryClientDialog>(views_, *c));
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

QString DeliveryClientsSheet::setField(int field, const QString& text) {
  QString shaped = text;
  switch (static_cast<Field>(field)) {
    case FieldName:
      shaped = ClientRules::capitalised(text);
      form_.name = shaped;
      break;
    case FieldPhone:
      shaped = inputs_.shapePhone(text);
      form_.phone = shaped;
      break;
    case FieldEmail:
      form_.email = text;
      break;
    case FieldStreet:
      form_.fullAddress = text;
      break;
    case FieldUnit:
      form_.unit = text;
      break;
    case FieldCity:
      form_.city = text;
      break;
    case FieldState:
      form_.state = text;
      break;
    case FieldZip:
      form_.zip = text;
      break;
    case FieldLabel:
      form_.addressName = text;
      break;
  }
  emit formChanged();
  return shaped;
}

QString DeliveryClientsSheet::fieldText(int field) const {
  switch (static_cast<Field>(field)) {
    case FieldName:
      return form_.name;
    case FieldPhone:
      return form_.phone;
    case FieldEmail:
      return form_.email;
    case FieldStreet:
      return form_.fullAddress;
    case FieldUnit:
      return form_.unit;
    case FieldCity:
      return form_.city;
    case FieldState:
      return form_.state;
    case FieldZip:
      return form_.zip;
    case FieldLabel:
      return form_.addressName;
  }
  return QString();
}

void DeliveryClientsSheet::createClient() {
  if (!isOpen() || busy_ || !views_.clients) return;
  const ClientRules::ClientForm f = form_.trimmed();
  if (ClientRules::samePhone(clients_, f.phone)) {
    deliveryAlert(views_.dialogHost,
                  deliveryClientsText(u"orderOrderScreenActionsChangeClientPhoneDublicate"));
    return;
  }
  if (!f.enough(kind_)) {
    alert(u"deliveryClientsAllRequired");
    return;
  }
  request_ = views_.clients->nextRequest();
  busy_ = true;
  emit busyChanged();
  if (pickup()) {
    views_.clients->add(DeliveryClientAdded{f.name, f.phone, f.email, false, QString(), request_});
  } else {
    views_.clients->add(DeliveryClientWithAddressAdded{f.name, f.phone, f.email, f.addressName, f.city, f.zip,
                                                       f.state, f.unit, f.fullAddress, request_});
  }
}

DeliveryClientDialog::DeliveryClientDialog(DeliveryClientsViews views, SClient client, QObject* parent)
    : KitOverlayDialog(parent),
      views_(std::move(views)),
      inputs_(views_.phoneMask),
      client_(std::move(client)) {
  if (!views_.requiredFields) {
    required_ = ClientRules::RequiredFields::of({0, 1, 3});
    loading_ = false;
    return;
  }
  QPointer<DeliveryClientDialog> self(this);
  std::function<QCoro::Task<std::vector<int>>()> read = views_.requiredFields;
  spawnGuarded(
      [self, read]() -> QCoro::Task<> {
        const std::vector<int> numbers = co_await read();
        if (!self) co_return;
        self->required_ = ClientRules::RequiredFields::of(numbers);
        self->loading_ = false;
        emit self->loadingChanged();
      },
      lcDisplayDelivery(), QStringLiteral("DeliveryClientDialog"), QStringLiteral("requiredFields"));
}

DeliveryClientDialog::~DeliveryClientDialog() = default;

QUrl DeliveryClientDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/clients/DeliveryClientPanel.qml"));
}

QString DeliveryClientDialog::name() const {
  return deliveryFormText(client_.name);
}
QString DeliveryClientDialog::phone() const {
  return deliveryFormText(client_.phone);
}
QString DeliveryClientDialog::email() const {
  return deliveryFormText(client_.email);
}

void DeliveryClientDialog::apply(const QString& name, const QString& phone, const QString& email) {
  if (!isOpen() || loading_) return;
  if (!required_.filled(name, phone, email)) {
    deliveryAlert(views_.dialogHost, deliveryClientsText(u"deliveryClientsFillRequired"));
    return;
  }
  if (views_.clients)
    views_.clients->add(
        DeliveryClientAdded{name.trimmed(), phone.trimmed(), email.trimmed(), true, client_.id});
  close();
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
