#include "display/partner_portal/partners/partner_form.h"

#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "data/models/timezone_tables.h"
#include "domain/location/location_bloc.h"
#include "domain/location/location_fields.h"
#include "domain/partner_portal/partner_currency.h"

namespace {

using Validators = FieldInputValidators;
using String = FieldInputValidator::String;

// A field's message that comes from elsewhere (the location lists, the phone mask).
class PartnerFieldMessage : public FieldInputValidationException {
 public:
  explicit PartnerFieldMessage(QString message) : FieldInputValidationException(std::nullopt), message_(message) {}
  QString localize(const AppLocalizations&) const override { return message_; }

 private:
  QString message_;
};

class PartnerFieldRule : public FieldInputValidator {
 public:
  using Rule = std::function<void(const Value&)>;
  explicit PartnerFieldRule(Rule rule) : rule_(std::move(rule)) {}
  void validate(const Value& value) const override { rule_(value); }

 private:
  Rule rule_;
};

std::shared_ptr<const FieldInputValidator> partnerRules(Validators rules) {
  return std::make_shared<SequentialInputValidator>(std::move(rules));
}

std::shared_ptr<const FieldInputValidator> requiredText(int maxLength) {
  return partnerRules({std::make_shared<String::Required>(), std::make_shared<String::Length>(maxLength)});
}

FormFieldSpec partnerText(const char* key, std::shared_ptr<const FieldInputValidator> rules) {
  FormFieldSpec spec;
  spec.key = QString::fromLatin1(key);
  spec.validator = std::move(rules);
  return spec;
}

template <typename Unit>
std::optional<Unit> partnerUnitNamed(const std::optional<std::vector<Unit>>& units, const QString& name) {
  if (!units) return std::nullopt;
  for (const Unit& unit : *units) {
    if (unit.name == name) return unit;
  }
  return std::nullopt;
}

}  // namespace

PartnerForm::PartnerForm(bool editing, Address address, std::optional<QString> timezone,
                         std::shared_ptr<LocationBloc> location, QObject* parent)
    : QObject(parent), editing_(editing), address_(address), zone_(std::move(timezone)), location_(std::move(location)) {
  auto formatter = std::make_shared<MaskInputFormatter>(QString());
  const auto locationRule = [this](LocationFieldKind kind) {
    return std::make_shared<PartnerFieldRule>([this, kind](const FieldInputValidator::Value& value) {
      const LocationFieldOptions options = LocationFields::units(kind, location_->state(), std::nullopt);
      if (const std::optional<QString> message = LocationFields::validate(options, value.value_or(QString())))
        throw PartnerFieldMessage(*message);
    });
  };
  // The message shows the mask with every digit place filled with "1".
  auto phoneRule = std::make_shared<PartnerFieldRule>([this, formatter](const FieldInputValidator::Value& value) {
    String::Required().validate(value);
    formatter->format(value.value_or(QString()));
    if (!mask_.isEmpty() && !formatter->isFill()) {
      QString example = mask_;
      example.replace(QLatin1Char('#'), QLatin1Char('1'));
      throw FieldInputValidationException::String::MaskNotFilled(value, example);
    }
  });
  FormFieldSpec phone = partnerText("phone", editing_ ? nullptr : phoneRule);
  phone.shape = [this, formatter](const QString& text) {
    if (mask_.isEmpty()) return text;
    if (formatter->mask() != mask_) formatter->updateMask(mask_);
    return formatter->format(text);
  };
  FormFieldSpec password =
      partnerText("password", editing_ ? partnerRules({std::make_shared<String::Length>(kMaxPasswordLength)})
                                       : requiredText(kMaxPasswordLength));
  // Too short a password is refused; an empty one in the editor keeps the old.
  password.minimum = kMinPasswordLength;
  FormFieldSpec note = partnerText("note", partnerRules({std::make_shared<String::Length>(1000)}));
  std::vector<FormFieldSpec> specs;
  specs.push_back(partnerText("fio", requiredText(100)));
  specs.push_back(partnerText("dba", requiredText(255)));
  specs.push_back(std::move(phone));
  specs.push_back(partnerText("email", editing_ ? nullptr
                                                : partnerRules({std::make_shared<String::Required>(),
                                                                std::make_shared<String::Length>(50),
                                                                std::make_shared<String::Email>()})));
  specs.push_back(partnerText(
      "login", editing_ ? nullptr : partnerRules({std::make_shared<String::Required>(), FieldInputValidator::Common::login()})));
  specs.push_back(std::move(password));
  specs.push_back(partnerText("country", editing_ ? nullptr : locationRule(LocationFieldKind::country)));
  specs.push_back(partnerText("zipCode", partnerRules({std::make_shared<String::Required>(),
                                                       FieldInputValidator::Common::zipCode()})));
  specs.push_back(partnerText("region", locationRule(LocationFieldKind::region)));
  specs.push_back(partnerText("city", locationRule(LocationFieldKind::city)));
  specs.push_back(partnerText("currency", nullptr));
  specs.push_back(partnerText("timezone", partnerRules({std::make_shared<String::Required>()})));
  specs.push_back(std::move(note));
  for (FormFieldSpec& spec : specs) fields_.push_back(new FormField(std::move(spec), this));
  onLocation(location_->state());
  locationSubscription_ = location_->onState([this](const LocationState& s) { onLocation(s); });
}

PartnerForm::~PartnerForm() = default;

QString PartnerForm::currencySymbol() const { return Currency::fromCountryId(address_.countryId).symbol; }

QStringList PartnerForm::countryNames() const {
  return LocationFields::units(LocationFieldKind::country, location_->state(), {}).texts.value_or(QStringList());
}

QStringList PartnerForm::regionNames() const {
  return LocationFields::units(LocationFieldKind::region, location_->state(), {}).texts.value_or(QStringList());
}

QStringList PartnerForm::cityNames() const {
  return LocationFields::units(LocationFieldKind::city, location_->state(), {}).texts.value_or(QStringList());
}

bool PartnerForm::regionEnabled() const {
  return LocationFields::units(LocationFieldKind::region, location_->state(), {}).enabled;
}

bool PartnerForm::cityEnabled() const {
  return LocationFields::units(LocationFieldKind::city, location_->state(), {}).enabled;
}

QStringList PartnerForm::timezoneLabels() const {
  QStringList labels;
  for (const QString& name : Timezone::availableFor(address_.countryId))
    labels << Timezone::value(name, address_.countryId).value_or(name);
  return labels;
}

int PartnerForm::timezoneIndex() const {
  if (!zone_) return -1;
  return static_cast<int>(Timezone::availableFor(address_.countryId).indexOf(*zone_));
}

QStringList PartnerForm::countryOptions(const QString& typed) const {
  return LocationFields::matching(countryNames(), typed);
}

QStringList PartnerForm::regionOptions(const QString& typed) const {
  return LocationFields::matching(regionNames(), typed);
}

QStringList PartnerForm::cityOptions(const QString& typed) const {
  return LocationFields::matching(cityNames(), typed);
}

void PartnerForm::pickCountry(const QString& name) {
  if (editing_) return;
  const std::optional<CountryUnit> picked = partnerUnitNamed(location_->state().countries(), name);
  if (!picked) return;
  location_->add(LocationEvent::selectCountry(*picked));
  if (picked->id == address_.countryId) return;
  // Only the country changes; its mask follows once the lists are idle.
  address_ = address_.copyWith(picked->id);
  phone()->load(Json(std::string()));
  showAddress();
}

void PartnerForm::pickRegion(const QString& name) {
  const std::optional<RegionList> regions = location_->state().regions();
  const std::optional<RegionUnit> picked = partnerUnitNamed(regions ? regions->innerUnits : std::nullopt, name);
  if (!picked) return;
  if (picked->id != address_.regionId) location_->add(LocationEvent::selectRegion(*picked));
  // The city id stays; a city the new region does not have fails its check.
  address_ = address_.copyWith(std::nullopt, picked->id);
  showAddress();
}

void PartnerForm::pickCity(const QString& name) {
  const std::optional<CityList> cities = location_->state().cities();
  const std::optional<CityUnit> picked = partnerUnitNamed(cities ? cities->innerUnits : std::nullopt, name);
  if (!picked) return;
  address_ = address_.copyWith(std::nullopt, std::nullopt, picked->id);
  showAddress();
}

void PartnerForm::pickTimezone(int index) {
  const QStringList names = Timezone::availableFor(address_.countryId);
  if (index < 0 || index >= names.size()) return;
  zone_ = names.at(index);
  showAddress();
}

void PartnerForm::leaveZipCode() {
  const QString zip = zipCode()->text();
  if (zip.isEmpty()) return;
  location_->add(LocationEvent::selectZipCode(zip));
}

void PartnerForm::onLocation(const LocationState& state) {
  if (const LocationFounded* found = state.as<LocationFounded>(); found && found->location) {
    address_ = Address{found->location->country.id, found->location->region.id, found->location->city.id};
    zone_ = found->location->timezone;
  }
  if (!editing_ && (state.is<LocationIdle>() || (state.is<LocationLoading>() && state.countries())))
    useCountryMask(state);
  showAddress();
  emit locationChanged();
}

void PartnerForm::useCountryMask(const LocationState& state) {
  const std::optional<CountryList> countries = state.countries();
  // An empty list leaves the mask as it is.
  if (!countries || countries->empty()) return;
  const CountryUnit* country = &countries->front();
  for (const CountryUnit& unit : *countries) {
    if (unit.id == address_.countryId) country = &unit;
  }
  if (country->phoneMask == mask_) return;
  mask_ = country->phoneMask;
  phone()->load(Json(std::string()));
}

void PartnerForm::showAddress() {
  const LocationState& state = location_->state();
  // A text the user is typing stays until it names an entry.
  const auto show = [](FormField* field, const LocationFieldOptions& options) {
    if (!options.initialText.isEmpty() && field->text() != options.initialText) field->load(Json(options.initialText.toStdString()));
    field->recheck();
  };
  show(country(), LocationFields::units(LocationFieldKind::country, state, address_.countryId));
  show(region(), LocationFields::units(LocationFieldKind::region, state, address_.regionId));
  show(city(), LocationFields::units(LocationFieldKind::city, state, address_.cityId));
  const QString zoneText = zone_ ? Timezone::value(*zone_, address_.countryId).value_or(QString()) : QString();
  if (timezone()->text() != zoneText) timezone()->load(Json(zoneText.toStdString()));
  const QString symbol = currencySymbol();
  if (fields_[currencyField]->text() != symbol) fields_[currencyField]->load(Json(symbol.toStdString()));
  emit addressChanged();
}

bool PartnerForm::validate() {
  int first = -1;
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    fields_[i]->touch();
    fields_[i]->recheck();
    if (first < 0 && !fields_[i]->isValid()) first = i;
  }
  if (first >= 0) emit scrollTo(first);
  return first < 0;
}
