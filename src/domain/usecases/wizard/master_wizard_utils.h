#pragma once

#include <QString>

#include <optional>

// The checks of the setup wizard's inputs (also used by the sales-point
// address form and the tax-and-fee editor), each answering nothing for a
// valid input or the message to show under it in the interface language,
// and the time-zone guess of a United States zip code. Lengths count UTF-16
// units; white space is Unicode's.
namespace MasterWizardUtils {

// The characters a text may consist of; white space is allowed by each.
// A zip code also takes hyphens ("12345-6789", "SW1A 1AA").
enum class ValidationType { onlyDigits, onlyLatin, latinAndDigits, zipCode, none };

struct ValidationRules {
  std::optional<int> minLength;
  bool required = true;
  bool spacesAllowed = true;
  ValidationType type = ValidationType::none;
};

// In this order: required, the characters of `type`, no white space when
// spaces are not allowed, the minimum and then the maximum length.
std::optional<QString> validation(int maxLength, const std::optional<QString>& text,
                                  const ValidationRules& rules = {});
// At least 5 and at most 50 characters, then the form of an address.
std::optional<QString> validateEmail(const std::optional<QString>& text, bool required = true);
// A required percentage from 0 to 100 with at most five decimal places.
std::optional<QString> validatePercent(const std::optional<QString>& text);
// A cash discount above the price increase, both above 0, is refused; a
// text that is no number counts as 0.
std::optional<QString> validateCashDiscount(const QString& cashDiscount, const QString& increasePrice);

// The time-zone name the first digit of a United States zip code suggests
// (0-3 and a non-digit Eastern, 4-7 Central, 8 Mountain, 9 Pacific); none
// for an empty code. A preset only: the first digit misses parts of
// several states.
std::optional<QString> getTimeZoneByZipCode(const QString& zipCode);

}  // namespace MasterWizardUtils
