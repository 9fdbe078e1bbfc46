/*
 * Turns the location state and the time zone tables into what an address field shows, and checks
 * typed text against it. `units` and `timezones` build the options of a field; `matching`, `saved`
 * and `validate` then work on those texts alone. A text that names no entry becomes a
 * `LocationInputValidationException`, whose kind selects the localized message.
 */
#include "domain/location/location_fields.h"

#include "core/l10n/app_localizations.h"
#include "data/models/timezone_tables.h"
#include "domain/location/location_state.h"

LocationInputValidationException::LocationInputValidationException(LocationFieldKind kind,
                                                                   std::optional<QString> input)
    : FieldInputValidationException(std::move(input)), kind_(kind) {}

QString LocationInputValidationException::localize(const AppLocalizations& l10n) const {
  switch (kind_) {
    case LocationFieldKind::country:
      return l10n.text(u"locationCouldNotFoundCountry");
    case LocationFieldKind::region:
      return l10n.text(u"locationCouldNotFoundRegion");
    case LocationFieldKind::city:
      return l10n.text(u"locationCouldNotFoundCity");
    case LocationFieldKind::timezone:
      return l10n.text(u"locationCouldNotFoundTimezone");
  }
  return {};
}

QString LocationInputValidationException::toString() const {
  // Indexed by the value of `kind_`, so the order must follow `LocationFieldKind`. A new kind
  // needs its name at the same position.
  static const char* const names[] = {"Country", "Region", "City", "Timezone"};
  return QStringLiteral("LocationInputValidationException$%1(input: %2)")
      .arg(QLatin1String(names[static_cast<int>(kind_)]), inputText());
}

UnknownValueInputValidator::UnknownValueInputValidator(QStringList options, Matcher matcher, Failure failure)
    : options_(std::move(options)), matcher_(std::move(matcher)), failure_(std::move(failure)) {}

void UnknownValueInputValidator::validate(const Value& value) const {
  // Empty input passes so that a required check can report it with its own message.
  if (!value || value->isEmpty()) return;
  for (const QString& option : options_) {
    if (matcher_(option, *value)) return;
  }
  // `failure_` must return a non-null pointer, as rethrowing a null one is undefined.
  std::rethrow_exception(failure_(*value));
}

namespace LocationFields {
namespace {

template <typename Unit>
LocationFieldOptions over(LocationFieldKind kind, const std::optional<std::vector<Unit>>& units,
                          std::optional<qint64> id, bool enabled) {
  LocationFieldOptions field;
  field.kind = kind;
  field.enabled = enabled;
  // A missing list leaves `texts` unset, which differs from a list that exists but is empty.
  if (!units) return field;
  QStringList texts;
  for (const Unit& unit : *units) {
    texts << unit.name;
    // The first unit with the id and a non-empty name wins. An id that is not in the list leaves
    // the initial text empty.
    if (id && unit.id == *id && field.initialText.isEmpty()) field.initialText = unit.name;
  }
  field.texts = texts;
  return field;
}

}  // namespace

LocationFieldOptions units(LocationFieldKind kind, const LocationState& state, std::optional<qint64> id) {
  switch (kind) {
    case LocationFieldKind::country:
      return over(kind, state.countries(), id, true);
    case LocationFieldKind::region: {
      const std::optional<RegionList> regions = state.regions();
      // The field is enabled as soon as a region list exists, even if its `innerUnits` are
      // missing; it then takes input but has no entries to offer.
      return over(kind, regions ? regions->innerUnits : std::nullopt, id, regions.has_value());
    }
    case LocationFieldKind::city: {
      const std::optional<CityList> cities = state.cities();
      return over(kind, cities ? cities->innerUnits : std::nullopt, id, cities.has_value());
    }
    case LocationFieldKind::timezone:
      break;
  }
  return {};
}

LocationFieldOptions timezones(qint64 countryId, const std::optional<QString>& timezone) {
  LocationFieldOptions field;
  field.kind = LocationFieldKind::timezone;
  QStringList texts;
  // A name without a label in the table is never offered.
  for (const QString& name : Timezone::availableFor(countryId)) {
    if (const std::optional<QString> label = Timezone::value(name, countryId)) texts << *label;
  }
  field.texts = texts;
  // A stored name without a label for this country shows as empty text, not as the raw name.
  if (timezone) field.initialText = Timezone::value(*timezone, countryId).value_or(QString());
  return field;
}

QStringList matching(const std::optional<QStringList>& texts, const QString& typed) {
  if (!texts) return {};
  // Every text contains the empty string, so input of blanks alone keeps the full list. Typing "
  // be " keeps both "Bern" and "Aberdeen".
  const QString part = typed.trimmed();
  QStringList kept;
  for (const QString& text : *texts) {
    if (text.contains(part, Qt::CaseInsensitive)) kept << text;
  }
  return kept;
}

std::optional<int> saved(const std::optional<QStringList>& texts, const QString& typed) {
  if (!texts) return std::nullopt;
  // The first position counts when two entries share a text. With "Bern" and "Basel", typing
  // "Basel" gives 1, while "basel" gives none.
  const qsizetype at = texts->indexOf(typed);
  if (at < 0) return std::nullopt;
  return static_cast<int>(at);
}

std::optional<QString> validate(const LocationFieldOptions& field, const QString& typed) {
  const LocationFieldKind kind = field.kind;
  // An empty text fails only the required check, since the second validator lets it pass. With no
  // list loaded the options are empty, so any other text is reported as not found.
  FieldInputValidators validators{
      std::make_shared<FieldInputValidator::String::Required>(),
      std::make_shared<UnknownValueInputValidator>(
          field.texts.value_or(QStringList()), [](const QString& option, const QString& text) { return option == text; },
          [kind](const QString& text) {
            return std::make_exception_ptr(LocationInputValidationException(kind, text));
          })};
  return ValidatorsListLocalizer::localize(std::move(validators),
                                           [] -> const AppLocalizations& { return AppLocalizations::instance(); })(
      typed);
}

}  // namespace LocationFields
