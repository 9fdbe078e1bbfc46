#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"

class AppLocalizations;
class LocationState;

// The four address fields that are typed into and picked from a list: the
// country, the region and the city (the lists of the form's location
// machine) and the time zone (the fixed tables of a country).
enum class LocationFieldKind { country, region, city, timezone };

// A typed text that names no entry of its field's list.
class LocationInputValidationException : public FieldInputValidationException {
 public:
  LocationInputValidationException(LocationFieldKind kind, std::optional<QString> input);
  LocationFieldKind kind() const { return kind_; }
  // "Country not found", "Region not found", "City not found", "Time zone not found".
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  LocationFieldKind kind_;
};

// Passes an absent or empty text, or one that `matches` an option; raises
// what `failure` makes of the text otherwise.
class UnknownValueInputValidator : public FieldInputValidator {
 public:
  using Matcher = std::function<bool(const QString& option, const QString& text)>;
  using Failure = std::function<std::exception_ptr(const QString& text)>;

  UnknownValueInputValidator(QStringList options, Matcher matcher, Failure failure);
  void validate(const Value& value) const override;

 private:
  const QStringList options_;
  Matcher matcher_;
  Failure failure_;
};

// What one field shows: the texts of its entries in list order, the text
// of the entry the form holds, and whether it takes input (a region or a
// city only once its list exists).
struct LocationFieldOptions {
  LocationFieldKind kind = LocationFieldKind::country;
  std::optional<QStringList> texts;  // none while the list is missing
  QString initialText;
  bool enabled = true;

  bool operator==(const LocationFieldOptions&) const = default;
};

namespace LocationFields {

// The country, region or city field over the location state, showing the
// entry of `id`.
LocationFieldOptions units(LocationFieldKind kind, const LocationState& state, std::optional<qint64> id);
// The time-zone field over the table of `countryId`, showing `timezone`.
LocationFieldOptions timezones(qint64 countryId, const std::optional<QString>& timezone);

// The entries, in order, whose text contains the typed text (blanks around
// it removed), ignoring case; every entry for an empty text.
QStringList matching(const std::optional<QStringList>& texts, const QString& typed);
// The position of the entry whose text is exactly the typed text (case and
// blanks count); none when there is none.
std::optional<int> saved(const std::optional<QStringList>& texts, const QString& typed);
// The field's message for `typed`: the required one for an empty text, the
// field's not-found one for a text that is no entry, none otherwise.
std::optional<QString> validate(const LocationFieldOptions& field, const QString& typed);

// The unit of `units` whose name is exactly `name` (what a picked entry
// names); none when the list is missing or has no such unit.
template <typename Unit>
std::optional<Unit> unitNamed(const std::optional<std::vector<Unit>>& units, const QString& name) {
  if (!units) return std::nullopt;
  for (const Unit& unit : *units) {
    if (unit.name == name) return unit;
  }
  return std::nullopt;
}

}  // namespace LocationFields
