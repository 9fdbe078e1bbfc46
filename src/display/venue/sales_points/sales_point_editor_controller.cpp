#include "display/venue/sales_points/sales_point_editor_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/formats/address_format.h"
#include "core/images/picked_picture.h"
#include "core/images/picture_encoder.h"
#include "core/l10n/app_localizations.h"
#include "data/models/timezone_tables.h"
#include "display/client_editor.h"
#include "display/venue/sales_points/sales_point_access.h"
#include "display/venue/venue_editor_page.h"
#include "display/venue/venue_logging.h"
#include "domain/location/location_fields.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/usecases/venue/sales_point_inventory_repository_impl.h"
#include "domain/usecases/wizard/master_wizard_utils.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_text_rule.h"

namespace {

const QString kSalesPointEditorClass = QStringLiteral("AddEditSalesPointScreen");

FormFieldSpec salesPointField(const char* key, const char* labelKey, FormField::Kind kind = FormField::Kind::Text) {
  FormFieldSpec spec;
  spec.key = QString::fromLatin1(key);
  spec.labelKey = QString::fromLatin1(labelKey);
  spec.kind = kind;
  return spec;
}

QString salesPointText(const char16_t* key) { return AppLocalizations::instance().text(key); }

QString salesPointColumn(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return QString();
  if (found->is_string()) return json::qs(found->get<std::string>());
  return json::textForm(*found);
}

QString salesPointChosen(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return QString();
  if (found->is_array()) return found->empty() ? QString() : json::textForm(found->front());
  return salesPointColumn(row, key);
}

FormMachine<AddEditSalesPointBloc>::Ends salesPointEnds() {
  return {
      .pending = [](const AddEditSalesPointState& state) { return state.status == AddEditSalesPointStatus::loading; },
      .refusal = [](const AddEditSalesPointState& state) { return RowWriteOutcome::refused(state.error); },
  };
}

bool salesPointFlag(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  return salesPointColumn(row, key) == QLatin1String("1");
}

}  // namespace

std::vector<FormFieldSpec> SalesPointEditorController::fields(const QString& phoneMask) {
  const QString mask = phoneMask.isEmpty() ? QString::fromLatin1(ClientEditor::kDefaultPhoneMask) : phoneMask;
  std::vector<FormFieldSpec> specs;
  // The logo is picked on its picture, never typed: the field only carries it.
  FormFieldSpec logo = salesPointField("logo_image_url", "", FormField::Kind::Picture);
  logo.visible = false;
  specs.push_back(std::move(logo));
  FormFieldSpec title = salesPointField("name", "accessTypesTitle");
  title.validator = std::make_shared<FormTextRule>([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return salesPointText(u"venueTitleCannotBeEmpty");
    return std::nullopt;
  });
  specs.push_back(std::move(title));
  FormFieldSpec phone = salesPointField("phone", "reportsContentPhoneNumber");
  phone.validator = std::make_shared<FormTextRule>(
      [](const QString& text) { return PhoneFormatUtils::validatePhoneNumber(text, nullptr, true); });
  phone.shape = [mask](const QString& typed) { return ClientEditor::shapePhone(typed, mask); };
  specs.push_back(std::move(phone));
  specs.push_back(salesPointField("infostring", "venueInfoStringOnReceipt"));
  specs.push_back(salesPointField("cashid", "venueCashPaymentType", FormField::Kind::Choice));
  specs.push_back(salesPointField("slipid", "venueCardPaymentType", FormField::Kind::Choice));
  specs.push_back(salesPointField("cashclientid", "venueDefaultCustomer", FormField::Kind::Choice));
  specs.push_back(salesPointField("timezone", "venueTimeZone", FormField::Kind::Choice));
  specs.push_back(salesPointField("askCount", "venuePromptForQuantity", FormField::Kind::Flag));
  specs.push_back(salesPointField("askguestcount", "venueAskForCustomerCount", FormField::Kind::Flag));
  // The address parts are edited by the address dialog, never on the form.
  for (const QString& key : kAddressKeys) {
    FormFieldSpec part;
    part.key = key;
    part.visible = false;
    specs.push_back(std::move(part));
  }
  return specs;
}

SalesPointForm SalesPointEditorController::formOf(const Json& row) {
  SalesPointForm f;
  f.title = salesPointColumn(row, "name");
  f.phone = salesPointColumn(row, "phone");
  f.infoString = salesPointColumn(row, "infostring");
  f.clientId = salesPointChosen(row, "cashclientid");
  f.slipId = salesPointChosen(row, "slipid");
  f.cashId = salesPointChosen(row, "cashid");
  f.timezone = salesPointChosen(row, "timezone");
  f.askCount = salesPointFlag(row, "askCount");
  f.askGuestCount = salesPointFlag(row, "askguestcount");
  const QString logo = salesPointColumn(row, "logo_image_url");
  if (!logo.isEmpty()) f.logo = logo;
  f.street = salesPointColumn(row, "street");
  f.floor = salesPointColumn(row, "floor");
  f.unit = salesPointColumn(row, "unit");
  f.building = salesPointColumn(row, "building");
  f.city = salesPointColumn(row, "city");
  f.state = salesPointColumn(row, "state");
  f.zipCode = salesPointColumn(row, "postal_zip_code");
  f.entryCode = salesPointColumn(row, "entry_code");
  return f;
}

SalesPointEditorController::SalesPointEditorController(SalesPointEditorServices services,
                                                       std::optional<QString> salesPointId, QObject* parent)
    : QObject(parent), s_(std::move(services)), salesPointId_(std::move(salesPointId)) {
  bloc_ = std::make_shared<AddEditSalesPointBloc>(s_.repository);
  machine_ = std::make_unique<FormMachine<AddEditSalesPointBloc>>(bloc_, salesPointEnds());
  auto form = std::make_unique<FormModel>(fields(s_.phoneMask));
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  connect(form.get(), &FormModel::changed, this, &SalesPointEditorController::canSaveChanged);
  connect(form.get(), &FormModel::changed, this, &SalesPointEditorController::statusChanged);
  FormEditor::Options options = venuePageEditorOptions(s_, QStringLiteral("venueAddSalesPoint"));
  options.deletable = false;
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  linkFormWaits(*machine_, *editor_);
  following_ = bloc_->onState([this](const AddEditSalesPointState& state) { follow(state); });
  bloc_->add(AddEditSalesPointFetch{salesPointId_});
  if (s_.workplacesTab) workplaces_ = s_.workplacesTab(salesPointId_.value_or(QString()));
  if (s_.roomsTab) rooms_ = s_.roomsTab(salesPointId_.value_or(QString()));
}

SalesPointEditorController::~SalesPointEditorController() {
  following_.cancel();
  bloc_->close();
}

void SalesPointEditorController::setTab(int tab) {
  if (tab < 0 || tab > 2 || tab == tab_) return;
  tab_ = tab;
  emit tabChanged();
}

SalesPointEditorController::Status SalesPointEditorController::status() const {
  const AddEditSalesPointState& state = bloc_->state();
  if (state.status == AddEditSalesPointStatus::error) return Status::Failed;
  if (state.isLoaded()) return Status::Form;
  // A save or a delete keeps the form up: the form shows its own progress,
  // and a save that had no answer in time its message while the server
  // still works on it.
  if (state.status != AddEditSalesPointStatus::initial &&
      (form()->saving() || removing_ || !form()->error().isEmpty()))
    return Status::Form;
  return Status::Loading;
}

QString SalesPointEditorController::title() const {
  if (!openedName_.isEmpty()) return openedName_;
  return salesPointText(u"venueAddSalesPoint");
}

bool SalesPointEditorController::canSave() const {
  return form()->dirty() && !form()->saving() && !removing_;
}

qint64 SalesPointEditorController::countryId() const { return bloc_->state().country.id; }

void SalesPointEditorController::follow(const AddEditSalesPointState& state) {
  if (state.status == AddEditSalesPointStatus::loaded) fill(state);
  emit statusChanged();
  emit canSaveChanged();
}

void SalesPointEditorController::fill(const AddEditSalesPointState& state) {
  Json row = Json::object();
  openedName_ = state.point ? state.point->name : QString();
  if (state.point) {
    const SAutomatedPoint& p = *state.point;
    row["id"] = json::utf8(p.id);
    row["name"] = json::utf8(p.name);
    row["phone"] = json::utf8(p.phone);
    row["infostring"] = json::utf8(p.infostring);
    row["cashid"] = json::utf8(p.cashid);
    row["slipid"] = json::utf8(p.slipid);
    // The text "null" names no customer.
    row["cashclientid"] = json::utf8(p.cashclientid == QLatin1String("null") ? QString() : p.cashclientid);
    row["timezone"] = json::utf8(p.timezone);
    row["askCount"] = p.askCount == QLatin1String("1") ? "1" : "0";
    row["askguestcount"] = p.askguestcount == 1 ? "1" : "0";
    row["logo_image_url"] = json::utf8(p.logo_image_url);
  } else {
    row["askCount"] = "0";
    row["askguestcount"] = "0";
  }
  const Json stored = state.address ? state.address->toJson() : Json::object();
  for (const QString& key : kAddressKeys) row[key.toStdString()] = json::utf8(salesPointColumn(stored, key.toLatin1().constData()));
  std::vector<FormChoice> payments;
  for (const STypesPayment& type : state.paymentTypes) payments.push_back({type.id, type.name, false});
  form()->field(QStringLiteral("cashid"))->setChoices(payments);
  form()->field(QStringLiteral("slipid"))->setChoices(std::move(payments));
  std::vector<FormChoice> clients;
  for (const SClient& client : state.clients) clients.push_back({client.id, client.name, false});
  form()->field(QStringLiteral("cashclientid"))->setChoices(std::move(clients));
  std::vector<FormChoice> zones;
  for (const QString& name : Timezone::availableFor(state.country.id)) {
    if (const std::optional<QString> label = Timezone::value(name, state.country.id)) zones.push_back({name, *label, false});
  }
  form()->field(QStringLiteral("timezone"))->setChoices(std::move(zones));
  form()->load(std::move(row));
  pickedLogo_.clear();
  pickedLogoSource_.clear();
  logoRefusal_.clear();
  emit logoChanged();
  showAddress();
}

QString SalesPointEditorController::logoSource() const {
  const QString text = form()->field(QStringLiteral("logo_image_url"))->text();
  return text == QLatin1String("null") ? QString() : text;
}

void SalesPointEditorController::pickLogo(const QUrl& file) {
  PickedPicture picked = readPickedPicture(file, s_.encoder.get(), kMaxLogoMb);
  if (!picked.webp) {
    qCInfo(lcDisplayVenue).noquote() << "logo file refused:" << QFileInfo(file.fileName()).fileName();
    logoRefusal_ = std::move(picked.refusal);
    emit logoChanged();
    return;
  }
  pickedLogo_ = std::move(*picked.webp);
  pickedLogoSource_ = pictureDataUrl(pickedLogo_);
  logoRefusal_.clear();
  form()->field(QStringLiteral("logo_image_url"))->setText(pickedLogoSource_);
  emit logoChanged();
}

void SalesPointEditorController::removeLogo() {
  pickedLogo_.clear();
  pickedLogoSource_.clear();
  logoRefusal_.clear();
  form()->field(QStringLiteral("logo_image_url"))->setText(QString());
  emit logoChanged();
}

SalesPointAddressParts SalesPointEditorController::addressParts() const {
  const SalesPointForm f = formOf(form()->row());
  return {f.street, f.floor, f.building, f.city, f.state, f.zipCode, f.unit, f.entryCode};
}

void SalesPointEditorController::showAddress() {
  const SalesPointForm f = formOf(form()->row());
  addressText_ = SAutomatedPointsInventoryRepositoryImpl::fullAddress(f, bloc_->state().country.name,
                                                                      AddressFormat::defaultTemplate());
  addressError_.clear();
  emit addressChanged();
}

void SalesPointEditorController::openAddress() {
  KitDialogHost* host = s_.dialogs ? s_.dialogs() : nullptr;
  if (!host) return;
  QPointer<SalesPointEditorController> self(this);
  host->raise(std::make_shared<SalesPointAddressDialog>(s_.locations, countryId(), addressParts(),
                                                        [self](const SalesPointAddressParts& parts) {
                                                          if (self) self->takeAddress(parts);
                                                        }));
}

void SalesPointEditorController::takeAddress(const SalesPointAddressParts& parts) {
  FormModel* f = form();
  f->field(QStringLiteral("street"))->setText(parts.street);
  f->field(QStringLiteral("floor"))->setText(parts.floor);
  f->field(QStringLiteral("building"))->setText(parts.building);
  f->field(QStringLiteral("city"))->setText(parts.city);
  f->field(QStringLiteral("state"))->setText(parts.state);
  f->field(QStringLiteral("postal_zip_code"))->setText(parts.zipCode);
  f->field(QStringLiteral("unit"))->setText(parts.unit);
  f->field(QStringLiteral("entry_code"))->setText(parts.entryCode);
  // The first digit of a zip code names a time zone only in the United States.
  FormField* zone = f->field(QStringLiteral("timezone"));
  if (zone->chosenIds().isEmpty() && countryId() == Timezone::kUnitedStatesId) {
    if (const std::optional<QString> guessed = MasterWizardUtils::getTimeZoneByZipCode(parts.zipCode))
      zone->chooseId(*guessed);
  }
  showAddress();
}

QString SalesPointEditorController::refuseChoices() {
  struct Required {
    const char* key;
    const char16_t* message;
  };
  static const Required kRequired[] = {{"cashid", u"venueCashPaymentTypeCannotBeEmpty"},
                                       {"slipid", u"venueCardPaymentTypeCannotBeEmpty"},
                                       {"cashclientid", u"venueDefaultCustomerCannotBeEmpty"}};
  QString first;
  for (const Required& required : kRequired) {
    FormField* field = form()->field(QString::fromLatin1(required.key));
    if (!field->chosenIds().isEmpty()) continue;
    field->setRefusal(salesPointText(required.message));
    if (first.isEmpty()) first = QString::fromLatin1(required.key);
  }
  FormField* zone = form()->field(QStringLiteral("timezone"));
  const QString name = zone->chosenIds().value(0);
  const LocationFieldOptions zones = LocationFields::timezones(countryId(), name);
  const QString label = Timezone::value(name, countryId()).value_or(name);
  if (const std::optional<QString> message = LocationFields::validate(zones, label)) {
    zone->setRefusal(*message);
    if (first.isEmpty()) first = QStringLiteral("timezone");
  }
  return first;
}

void SalesPointEditorController::save() {
  if (!canSave()) return;
  editor_->save();
}

QCoro::Task<bool> SalesPointEditorController::saveNow() {
  if (!canSave()) co_return false;
  co_return co_await form()->saveNow();
}

QCoro::Task<RowWriteOutcome> SalesPointEditorController::saveRow(Json row) {
  QPointer<SalesPointEditorController> self(this);
  if (addressText_.trimmed().isEmpty()) {
    addressError_ = salesPointText(u"venueFillRequiredAddressFields");
    emit addressChanged();
    co_return RowWriteOutcome::refused(addressError_);
  }
  const QString refusedChoice = refuseChoices();
  if (!refusedChoice.isEmpty())
    co_return RowWriteOutcome::refused(form()->field(refusedChoice)->error(), refusedChoice);
  SalesPointForm values = formOf(row);
  // A picked logo goes up as its bytes; the form only holds its picture text.
  if (!pickedLogo_.isEmpty() && salesPointColumn(row, "logo_image_url") == pickedLogoSource_) values.logo = pickedLogo_;
  if (!co_await salesPointAccessGranted(s_.accessPin, salesPointId_ ? RightFlag::edit : RightFlag::add))
    co_return RowWriteOutcome::refused(salesPointText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  RowWriteOutcome outcome =
      salesPointId_ ? co_await machine_->write(AddEditSalesPointEditEvent{std::move(values), *salesPointId_},
                                               AddEditSalesPointStatus::success, row)
                    : co_await machine_->write(AddEditSalesPointAddEvent{std::move(values)},
                                               AddEditSalesPointStatus::success, row);
  if (outcome.ok && self && s_.snack) s_.snack(salesPointText(u"statusSuccess"));
  co_return outcome;
}

void SalesPointEditorController::remove() {
  spawnGuarded([this] { return removeNow(); }, lcDisplayVenue(), kSalesPointEditorClass, QStringLiteral("remove"));
}

QCoro::Task<> SalesPointEditorController::removeNow() {
  if (!salesPointId_ || removing_ || form()->saving()) co_return;
  QPointer<SalesPointEditorController> self(this);
  const QString id = *salesPointId_;
  KitDialogHostLookup dialogs = s_.dialogs;
  const AppLocalizations& tr = AppLocalizations::instance();
  if (s_.ownSalesPointId && s_.ownSalesPointId() == id) {
    if (KitDialogHost* host = dialogs ? dialogs() : nullptr) {
      host->raise(std::make_shared<KitAlertDialog>(tr.text(u"venueErrorTitle"), tr.text(u"venueCannotDeleteOwnSalesPoint"),
                                                   tr.text(u"settingsControlsOk"), true));
    }
    co_return;
  }
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sAutomatedPoint}, options);
  if (!granted || !self) co_return;
  KitDialogHost* host = dialogs ? dialogs() : nullptr;
  if (!host) co_return;
  auto question = std::make_shared<KitConfirmDialog>(
      QString(), tr.format(u"inventoryConfirmDelete", QVariantMap{{QStringLiteral("word"), tr.text(u"venueSalesPointWord")}}), tr.text(u"inventoryYes"),
      tr.text(u"inventoryNo"), KitConfirmDialog::Look{KitConfirmDialog::Emphasis::Danger, false,
                                                      KitConfirmDialog::Beside::Cancels, 300},
      std::function<void(bool)>{});
  if (!host->raise(question)) co_return;
  if (question->isOpen()) co_await qCoro(question.get(), &KitOverlayDialog::closed);
  if (!self || !question->confirmed()) co_return;
  removing_ = true;
  emit canSaveChanged();
  std::optional<AddEditSalesPointState> after;
  QString unanswered;
  try {
    after = co_await machine_->send(AddEditSalesPointDeleteEvent{id});
  } catch (const RuntimeException& failure) {
    unanswered = failure.message();
  }
  if (!self) co_return;
  removing_ = false;
  emit canSaveChanged();
  emit statusChanged();
  if (!after || after->status != AddEditSalesPointStatus::success) {
    if (s_.snack) s_.snack(after ? after->error : unanswered);
    co_return;
  }
  if (s_.snack) s_.snack(salesPointText(u"statusSuccess"));
  if (s_.navigator) s_.navigator->pop();
}

void SalesPointEditorController::back() {
  if (s_.navigator) s_.navigator->pop();
}

void SalesPointEditorController::reload() { bloc_->add(AddEditSalesPointFetch{salesPointId_}); }
