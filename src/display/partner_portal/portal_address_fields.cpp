/*
 * Holds an address as country, region and city ids plus a time zone name, and mirrors them into
 * text fields. The values change in two ways: the pick methods look a name up and store its id,
 * and onLocation takes over a location the bloc has found. Both end in showAddress, which rewrites
 * the texts from the held values and sends addressChanged. The names come from the location bloc's
 * current state, so picking a country or another region also sends the bloc an event.
 */
#include "display/partner_portal/portal_address_fields.h"

#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "data/models/timezone_tables.h"
#include "domain/location/location_bloc.h"
#include "domain/location/location_fields.h"
#include "domain/partner_portal/partner_currency.h"
#include "ui_kit/forms/form_field.h"

namespace {

// The message of a location field, as its list words it.
class AddressFieldMessage : public FieldInputValidationException {
 public:
  explicit AddressFieldMessage(QString message)
      : FieldInputValidationException(std::nullopt), message_(message) {}
  // The localizations are ignored because the text was already worded when the check ran; it
  // changes with the next check.
  QString localize(const AppLocalizations&) const override { return message_; }

 private:
  QString message_;
};

// A country, region or city text must name an entry of the list the
// location machine holds when the check runs.
class AddressListRule : public FieldInputValidator {
 public:
  AddressListRule(LocationFieldKind kind, std::shared_ptr<LocationBloc> location)
      : kind_(kind), location_(std::move(location)) {}
  void validate(const Value& value) const override {
    // No held id is passed, so the verdict rests on the typed text and the current list, not on
    // the stored address.
    const LocationFieldOptions options = LocationFields::units(kind_, location_->state(), std::nullopt);
    // A missing value is checked as an empty text.
    if (const std::optional<QString> message = LocationFields::validate(options, value.value_or(QString())))
      throw AddressFieldMessage(*message);
  }

 private:
  LocationFieldKind kind_;
  std::shared_ptr<LocationBloc> location_;
};

}  // namespace

FormFieldSpec portalTextSpec(const char* key, std::shared_ptr<const FieldInputValidator> check) {
  // Everything but the key and the check keeps its default; PartnerForm sets the phone's shape and
  // the password's minimum afterwards.
  FormFieldSpec spec;
  spec.key = QString::fromLatin1(key);
  spec.validator = std::move(check);
  return spec;
}

PortalAddressFields::PortalAddressFields(bool countryPickable, Address address,
                                         std::optional<QString> timezone,
                                         std::shared_ptr<LocationBloc> location, QObject* parent)
    : QObject(parent),
      countryPickable_(countryPickable),
      address_(address),
      zone_(std::move(timezone)),
      location_(std::move(location)) {
  // Uses the member, as the constructor's parameter has been moved from by now. Each rule shares
  // ownership of the bloc and so can read its state whenever it runs.
  const auto listRule = [this](LocationFieldKind kind) {
    return std::make_shared<AddressListRule>(kind, location_);
  };
  // Without a check, a country that is shown only cannot block a save when the list does not hold
  // it.
  country_ = new FormField(
      portalTextSpec("country", countryPickable_ ? listRule(LocationFieldKind::country) : nullptr), this);
  region_ = new FormField(portalTextSpec("region", listRule(LocationFieldKind::region)), this);
  city_ = new FormField(portalTextSpec("city", listRule(LocationFieldKind::city)), this);
  valute_ = new FormField(portalTextSpec("currency", nullptr), this);
  timezone_ = new FormField(
      portalTextSpec("timezone", std::make_shared<FieldInputValidator::String::Required>()), this);
  // The first fill is done by hand and must come after all five fields are created, since
  // showAddress writes to each of them. Later states come through the subscription.
  onLocation(location_->state());
  subscription_ = location_->onState([this](const LocationState& s) { onLocation(s); });
}

PortalAddressFields::~PortalAddressFields() = default;

QString PortalAddressFields::currencySymbol() const {
  return Currency::fromCountryId(address_.countryId).symbol;
}

QStringList PortalAddressFields::countryNames() const {
  // A list that is not there yet is given as an empty one.
  return LocationFields::units(LocationFieldKind::country, location_->state(), {})
      .texts.value_or(QStringList());
}

QStringList PortalAddressFields::regionNames() const {
  return LocationFields::units(LocationFieldKind::region, location_->state(), {})
      .texts.value_or(QStringList());
}

QStringList PortalAddressFields::cityNames() const {
  return LocationFields::units(LocationFieldKind::city, location_->state(), {}).texts.value_or(QStringList());
}

bool PortalAddressFields::regionEnabled() const {
  return LocationFields::units(LocationFieldKind::region, location_->state(), {}).enabled;
}

bool PortalAddressFields::cityEnabled() const {
  return LocationFields::units(LocationFieldKind::city, location_->state(), {}).enabled;
}

QStringList PortalAddressFields::timezoneLabels() const {
  QStringList labels;
  // One label for each name, in table order, with the bare name standing in where there is no
  // label. Skipping a name would shift the rows against timezoneIndex and pickTimezone, which
  // count in the same table.
  for (const QString& name : Timezone::availableFor(address_.countryId))
    labels << Timezone::value(name, address_.countryId).value_or(name);
  return labels;
}

int PortalAddressFields::timezoneIndex() const {
  if (!zone_) return -1;
  // indexOf gives -1 for a zone that is not in this country's table, the same answer as for no
  // zone, so a zone left from another country selects no row.
  return static_cast<int>(Timezone::availableFor(address_.countryId).indexOf(*zone_));
}

QStringList PortalAddressFields::countryOptions(const QString& typed) const {
  return LocationFields::matching(countryNames(), typed);
}

QStringList PortalAddressFields::regionOptions(const QString& typed) const {
  return LocationFields::matching(regionNames(), typed);
}

QStringList PortalAddressFields::cityOptions(const QString& typed) const {
  // Narrows what is offered. pickCity looks the name up in the bloc's state again, so an option
  // that has gone stale finds nothing and is ignored.
  return LocationFields::matching(cityNames(), typed);
}

void PortalAddressFields::pickCountry(const QString& name) {
  if (!countryPickable_) return;
  const std::optional<CountryUnit> picked = LocationFields::unitNamed(location_->state().countries(), name);
  if (!picked) return;
  // Sent even when the held country is picked again; the rest is then skipped, so the phone is not
  // emptied for nothing.
  location_->add(LocationEvent::selectCountry(*picked));
  if (picked->id == address_.countryId) return;
  address_ = address_.copyWith(picked->id);
  // Sent after the new id is stored, so a listener that reads the address gets the new country.
  // PartnerForm empties its phone on it.
  emit countryPicked();
  // The pick itself replaces no list, hence false. Lists that change later are noticed in
  // onLocation.
  showAddress(false);
}

void PortalAddressFields::pickRegion(const QString& name) {
  const std::optional<RegionList> regions = location_->state().regions();
  // A missing region list and one without units both end as no match, and the pick is ignored.
  const std::optional<RegionUnit> picked =
      LocationFields::unitNamed(regions ? regions->innerUnits : std::nullopt, name);
  if (!picked) return;
  // Picking the held region again sends no event, but the texts are still rewritten below.
  if (picked->id != address_.regionId) location_->add(LocationEvent::selectRegion(*picked));
  address_ = address_.copyWith(std::nullopt, picked->id);
  showAddress(false);
}

void PortalAddressFields::pickCity(const QString& name) {
  const std::optional<CityList> cities = location_->state().cities();
  const std::optional<CityUnit> picked =
      LocationFields::unitNamed(cities ? cities->innerUnits : std::nullopt, name);
  if (!picked) return;
  // Unlike a country or region, a city is just stored, with no event to the bloc.
  address_ = address_.copyWith(std::nullopt, std::nullopt, picked->id);
  showAddress(false);
}

void PortalAddressFields::pickTimezone(int index) {
  const QStringList names = Timezone::availableFor(address_.countryId);
  // Also ignores the -1 that timezoneIndex gives for no selection. A table of 3 names accepts 0 to
  // 2.
  if (index < 0 || index >= names.size()) return;
  zone_ = names.at(index);
  showAddress(false);
}

void PortalAddressFields::onLocation(const LocationState& state) {
  // Other states, and a lookup without a location, leave the held values alone. A found one
  // replaces all three ids and the zone together, before the texts are shown below.
  if (const LocationFounded* found = state.as<LocationFounded>(); found && found->location) {
    address_ = Address{found->location->country.id, found->location->region.id, found->location->city.id};
    zone_ = found->location->timezone;
  }
  std::optional<CountryList> countries = state.countries();
  std::optional<RegionList> regions = state.regions();
  std::optional<CityList> cities = state.cities();
  // Compared before the moves below, which overwrite the lists shown last. On the call from the
  // constructor those are still empty, so any list the bloc already holds counts as changed.
  const bool listsChanged =
      countries != shownCountries_ || regions != shownRegions_ || cities != shownCities_;
  shownCountries_ = std::move(countries);
  shownRegions_ = std::move(regions);
  shownCities_ = std::move(cities);
  showAddress(listsChanged);
  // Sent for each state and not just for changed lists, because regionEnabled and cityEnabled are
  // read from the state too.
  emit locationChanged();
}

void PortalAddressFields::showAddress(bool listsChanged) {
  const LocationState& state = location_->state();
  // A text the user is typing stays until it names an entry, or until the
  // list it is typed against is replaced.
  const auto show = [listsChanged](FormField* field, const LocationFieldOptions& options) {
    // For example, if a new city list lacks the held id, the initial text is empty and the field
    // is emptied. With the same list, a half-typed name stays although no entry matches.
    const bool replace = listsChanged || !options.initialText.isEmpty();
    if (replace && field->text() != options.initialText) field->load(Json(options.initialText.toStdString()));
    // Runs even when the text is unchanged, since the list it is checked against may be another
    // one.
    field->recheck();
  };
  show(country_, LocationFields::units(LocationFieldKind::country, state, address_.countryId));
  show(region_, LocationFields::units(LocationFieldKind::region, state, address_.regionId));
  show(city_, LocationFields::units(LocationFieldKind::city, state, address_.cityId));
  // A zone without a label for this country shows as empty text, while zone_ goes on holding its
  // name.
  const QString zoneText =
      zone_ ? Timezone::value(*zone_, address_.countryId).value_or(QString()) : QString();
  if (timezone_->text() != zoneText) timezone_->load(Json(zoneText.toStdString()));
  const QString symbol = currencySymbol();
  // Loaded just when the symbol differs, as with the texts above.
  if (valute_->text() != symbol) valute_->load(Json(symbol.toStdString()));
  // Sent on each pass, changed or not, so the time zone labels and index are read again for the
  // held country.
  emit addressChanged();
}
