/*
 * Builds the ordered list of fields for creating or editing a partner, with checks that depend on
 * the mode. The country, region, city, currency and time zone fields are borrowed from a
 * PortalAddressFields child, which works on the same location bloc. The form itself watches that
 * bloc for the phone mask, which follows the held country when creating. Field positions tie
 * everything together: the accessors index the list by the Field enum, and validate() reports the
 * first failing position through scrollTo.
 */
#include "display/partner_portal/partners/partner_form.h"

#include "core/formats/mask_input_formatter.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "domain/location/location_bloc.h"

namespace {

using Validators = FieldInputValidators;
using String = FieldInputValidator::String;

// A check written in place (the phone against its country's mask).
class PartnerFieldRule : public FieldInputValidator {
 public:
  using Rule = std::function<void(const Value&)>;
  explicit PartnerFieldRule(Rule rule) : rule_(std::move(rule)) {}
  // A rule refuses a value by throwing; returning normally means it passes.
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

}  // namespace

// Members are initialised in the order they are declared, address_ before location_. So the
// address fields get their copy of the pointer before it is moved away; swapping the two
// declarations would hand them a null one.
PartnerForm::PartnerForm(bool editing, Address address, std::optional<QString> timezone,
                         std::shared_ptr<LocationBloc> location, QObject* parent)
    : QObject(parent),
      editing_(editing),
      address_(new PortalAddressFields(!editing, address, std::move(timezone), location, this)),
      location_(std::move(location)) {
  // Shared by the check and the shaping below, so both work with the same mask. It starts with no
  // mask and is updated when a text is shaped.
  auto formatter = std::make_shared<MaskInputFormatter>(QString());
  // The message shows the mask with every digit place filled with "1".
  auto phoneRule = std::make_shared<PartnerFieldRule>([this, formatter](const FieldInputValidator::Value& value) {
    // Runs first, so an empty phone is refused as missing and not as an unfilled mask.
    String::Required().validate(value);
    // The result is dropped: the call is made so that isFill() below speaks of this value.
    formatter->format(value.value_or(QString()));
    if (!mask_.isEmpty() && !formatter->isFill()) {
      QString example = mask_;
      // For example, a mask of "+# (###)" is shown as "+1 (111)".
      example.replace(QLatin1Char('#'), QLatin1Char('1'));
      throw FieldInputValidationException::String::MaskNotFilled(value, example);
    }
  });
  FormFieldSpec phoneSpec = portalTextSpec("phone", editing_ ? nullptr : phoneRule);
  phoneSpec.shape = [this, formatter](const QString& text) {
    // In the editor mask_ stays empty, so the stored phone passes through unshaped.
    if (mask_.isEmpty()) return text;
    if (formatter->mask() != mask_) formatter->updateMask(mask_);
    return formatter->format(text);
  };
  FormFieldSpec password = portalTextSpec(
      "password", editing_ ? partnerRules({std::make_shared<String::Length>(kMaxPasswordLength)})
                           : requiredText(kMaxPasswordLength));
  // Too short a password is refused; an empty one in the editor keeps the old.
  password.minimum = kMinPasswordLength;
  // The order of the additions must match the Field enum, since fio(), phone() and the others
  // index by it. For example, zipCode is added eighth and so sits at index 7, which is zipField. A
  // field added here needs its enum entry at the same place.
  const auto add = [this](FormFieldSpec spec) { fields_.push_back(new FormField(std::move(spec), this)); };
  add(portalTextSpec("fio", requiredText(100)));
  add(portalTextSpec("dba", requiredText(255)));
  add(std::move(phoneSpec));
  add(portalTextSpec("email", editing_ ? nullptr
                                       : partnerRules({std::make_shared<String::Required>(),
                                                       std::make_shared<String::Length>(50),
                                                       std::make_shared<String::Email>()})));
  add(portalTextSpec("login", editing_ ? nullptr
                                       : partnerRules({std::make_shared<String::Required>(),
                                                       FieldInputValidator::Common::login()})));
  add(std::move(password));
  // This and the other address fields belong to address_; the list just points to them.
  fields_.push_back(address_->country());
  add(portalTextSpec("zipCode", partnerRules({std::make_shared<String::Required>(),
                                              FieldInputValidator::Common::zipCode()})));
  fields_.push_back(address_->region());
  fields_.push_back(address_->city());
  fields_.push_back(address_->valute());
  fields_.push_back(address_->timezone());
  add(portalTextSpec("note", partnerRules({std::make_shared<String::Length>(1000)})));
  // Another country empties the phone; its mask follows once the lists are idle.
  connect(address_, &PortalAddressFields::countryPicked, this,
          [this] { phone()->load(Json(std::string())); });
  const auto followMask = [this](const LocationState& state) {
    // A loading state counts only if it already carries countries. The editor never takes a mask,
    // as its phone is read only.
    if (!editing_ && (state.is<LocationIdle>() || (state.is<LocationLoading>() && state.countries())))
      useCountryMask(state);
  };
  // Handles the state already held, then subscribes for later ones. It must stay below the
  // additions, because a new mask empties the phone field.
  followMask(location_->state());
  locationSubscription_ = location_->onState(followMask);
}

PartnerForm::~PartnerForm() = default;

void PartnerForm::leaveZipCode() {
  const QString zip = zipCode()->text();
  if (zip.isEmpty()) return;
  // The answer arrives as a location state, which the address fields take over in their
  // onLocation.
  location_->add(LocationEvent::selectZipCode(zip));
}

void PartnerForm::useCountryMask(const LocationState& state) {
  const std::optional<CountryList> countries = state.countries();
  // An empty list leaves the mask as it is.
  if (!countries || countries->empty()) return;
  // The first country is the fallback when the held id is not in the list. With ids 1, 2 and 3, a
  // held 2 gives the second country's mask and a held 9 the first's.
  const CountryUnit* country = &countries->front();
  for (const CountryUnit& unit : *countries) {
    if (unit.id == address().countryId) country = &unit;
  }
  // An unchanged mask keeps the phone typed so far. A new one empties it, and mask_ is set before
  // that so the shaping already sees the new mask.
  if (country->phoneMask == mask_) return;
  mask_ = country->phoneMask;
  phone()->load(Json(std::string()));
}

bool PartnerForm::validate() {
  int first = -1;
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    fields_[i]->touch();
    // Checked again even if the text is unchanged, because the phone and address rules also depend
    // on the mask and the lists of the moment.
    fields_[i]->recheck();
    // The loop goes on after a failure so that each field shows its message. If fields 3 and 7
    // fail, first stays 3, scrollTo(3) is sent and the result is false.
    if (first < 0 && !fields_[i]->isValid()) first = i;
  }
  if (first >= 0) emit scrollTo(first);
  return first < 0;
}
