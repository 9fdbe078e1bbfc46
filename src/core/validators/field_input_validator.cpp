/*
 * Checks form input against small rules that throw on failure, and turns the first failure into a
 * message for the user. Most rules let an absent or empty value pass, so a mandatory field needs
 * Required or Title beside its format rule. Rules can be chained by SequentialInputValidator or by
 * the function that localize() returns; both stop at the first throw, so the order of the list
 * decides which message appears. refusal() does the same for a single rule outside a form.
 */
#include "core/validators/field_input_validator.h"

#include <cmath>

#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validation_exception.h"

namespace {

// Does not trim: " " counts as a value here. Title, Unique and Range trim for themselves.
bool absentOrEmpty(const FieldInputValidator::Value& value) {
  return !value || value->isEmpty();
}

// Explicit ranges instead of QChar::isLetter(), which would accept letters of other scripts.
bool isAsciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isLocalSpecial(QChar c) {
  static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
  return specials.contains(c);
}

// The local part: each character is a letter, digit or special; a double
// quote at the start or after a dot, or before the end or a dot; a space or
// dot between two double quotes; or a dot that does not follow a dot.
bool isLocalPart(QStringView local) {
  // 64 characters still pass; the 65th fails.
  if (local.isEmpty() || local.size() > 64) return false;
  const qsizetype n = local.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = local[i];
    if (isAsciiLetterOrDigit(c) || isLocalSpecial(c)) continue;
    const bool afterDotOrStart = i == 0 || local[i - 1] == QLatin1Char('.');
    if (c == QLatin1Char('"')) {
      // The end test comes first so that local[i + 1] is never read past the last character.
      const bool beforeDotOrEnd = i == n - 1 || local[i + 1] == QLatin1Char('.');
      // In "ab" with its quotes, the first passes as the start and the last as the end; in a"b the
      // quote has a letter on both sides and is refused.
      if (afterDotOrStart || beforeDotOrEnd) continue;
      return false;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('.')) {
      // Looks for a quote anywhere on each side and does not pair them up. The space in "a b"
      // passes when the quotes are part of the text, and without them it is refused.
      const bool quoted =
          local.left(i).contains(QLatin1Char('"')) && local.mid(i + 1).contains(QLatin1Char('"'));
      if (quoted) continue;
      // Outside quotes, a.b passes and a..b fails at its second dot.
      if (c == QLatin1Char('.') && !(i > 0 && local[i - 1] == QLatin1Char('.'))) continue;
    }
    return false;
  }
  return true;
}

}  // namespace

// Catches validation kinds only; any other exception reaches the caller, unlike in the function
// made by localize().
std::optional<QString> FieldInputValidator::refusal(const Value& value, const AppLocalizations& l10n) const {
  try {
    validate(value);
  } catch (const FieldInputValidationException& e) {
    return e.localize(l10n);
  }
  return std::nullopt;
}

FieldInputValidator::String::Required::Required(std::optional<QString> message)
    : message_(std::move(message)) {}

void FieldInputValidator::String::Required::validate(const Value& value) const {
  if (absentOrEmpty(value)) throw RequiredStringFieldInputValidationException(value, message_);
}

FieldInputValidator::String::Length::Length(int maxLength) : maxLength_(maxLength) {}

void FieldInputValidator::String::Length::validate(const Value& value) const {
  // The limit itself passes: with 9, "123456789" is accepted and one more digit throws.
  // QString::size() counts UTF-16 units, so a character outside the basic plane, such as many
  // emoji, counts as two.
  if (value && value->size() > maxLength_)
    throw LengthStringFieldInputValidationException::ToLong(value, maxLength_);
}

FieldInputValidator::String::Email::Email(bool) {}

bool FieldInputValidator::String::Email::isEmail(const QString& text) {
  // Splits at the first @. A second one would land in the domain, whose pattern has no place for
  // it.
  const qsizetype at = text.indexOf(QLatin1Char('@'));
  if (at < 0) return false;
  if (!isLocalPart(QStringView(text).left(at))) return false;
  // Needs a letter or digit before the last dot and at least two after it: example.com passes,
  // while "b", "b.c" and "b-.com" do not.
  static const QRegularExpression domain(QStringLiteral("^[a-z0-9.\\-]*[a-z0-9]\\.[a-z0-9]{2,}$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return domain.match(text.mid(at + 1)).hasMatch();
}

void FieldInputValidator::String::Email::validate(const Value& value) const {
  if (absentOrEmpty(value)) return;
  if (!isEmail(*value)) throw EmailFieldInputValidationException(value);
}

FieldInputValidator::String::Regex::Regex(QRegularExpression expression, ExceptionFactory makeException)
    : expression_(std::move(expression)), makeException_(std::move(makeException)) {}

void FieldInputValidator::String::Regex::validate(const Value& value) const {
  if (absentOrEmpty(value)) return;
  // A match anywhere in the text is enough, so an expression meant for the whole value must carry
  // its own ^ and $, as the two factories below do.
  if (expression_.match(*value).hasMatch()) return;
  // The exception_ptr keeps the concrete type, so handlers see the kind the factory made. The
  // factory must not return a null pointer, which rethrow_exception() does not allow.
  std::rethrow_exception(makeException_(value));
}

std::shared_ptr<const FieldInputValidator::String::Regex>
FieldInputValidator::String::Regex::digitsAndDashes() {
  // Any mix of the two passes, so "12-34" does, and so does "--".
  return std::make_shared<const Regex>(
      QRegularExpression(QStringLiteral("^[0-9\\-]+$")), [](const Value& input) {
        return std::make_exception_ptr(FieldInputValidationException::String::DigitsAndDashes(input));
      });
}

std::shared_ptr<const FieldInputValidator::String::Regex>
FieldInputValidator::String::Regex::digitsAndLatinLettersAndDot() {
  // "user.1" passes, "user_1" does not.
  return std::make_shared<const Regex>(
      QRegularExpression(QStringLiteral("^[a-zA-Z0-9\\.]+$")), [](const Value& input) {
        return std::make_exception_ptr(
            FieldInputValidationException::String::OnlyDigitsAndLatinLettersAllowed(input));
      });
}

FieldInputValidator::String::Mask::Mask(std::shared_ptr<const MaskInputFormatter> formatter,
                                        std::optional<QString> exampleInput)
    : formatter_(std::move(formatter)), exampleInput_(std::move(exampleInput)) {}

void FieldInputValidator::String::Mask::validate(const Value& value) const {
  // The verdict comes from the formatter's current state, not from the value, which is only
  // recorded in the exception. The formatter must therefore be the very instance that serves this
  // field.
  if (formatter_->isFill()) return;
  throw FieldInputValidationException::String::MaskNotFilled(
      value, exampleInput_ ? formatter_->applied(*exampleInput_) : formatter_->mask());
}

FieldInputValidator::String::Title::Title(std::optional<QString> message) : message_(std::move(message)) {}

void FieldInputValidator::String::Title::validate(const Value& value) const {
  // Only the test trims; the exception keeps the input as typed.
  if (!value || value->trimmed().isEmpty()) throw RequiredStringFieldInputValidationException(value, message_);
}

// Holds its own list, so a row added afterwards is unknown to this rule until a new one is built.
// When a row is being edited, its own name must not be in the list, or saving it unchanged would
// be refused.
FieldInputValidator::String::Unique::Unique(QStringList taken, QString messageKey)
    : taken_(std::move(taken)), messageKey_(std::move(messageKey)) {}

bool FieldInputValidator::String::Unique::same(const QString& a, const QString& b) {
  // Blanks inside the text still count: "Bar 1" and "Bar  1" are two names.
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void FieldInputValidator::String::Unique::validate(const Value& value) const {
  if (!value || value->trimmed().isEmpty()) return;
  for (const QString& other : taken_) {
    if (same(other, *value)) throw DuplicateFieldInputValidationException(value, messageKey_);
  }
}

FieldInputValidator::Number::Range::Range(std::optional<double> minimum, std::optional<double> maximum)
    : minimum_(minimum), maximum_(maximum) {}

std::optional<double> FieldInputValidator::Number::Range::read(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
  const QString trimmed = text.trimmed();
  if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
  QString plain = trimmed;
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double number = plain.toDouble(&ok);
  // Several hundred digits fit the pattern but overflow a double, and are then reported as not a
  // number.
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

void FieldInputValidator::Number::Range::validate(const Value& value) const {
  if (!value || value->trimmed().isEmpty()) return;
  const std::optional<double> number = read(*value);
  if (!number) throw NumberFieldInputValidationException::NotANumber(value);
  // Both bounds are inclusive and an absent bound is not tested. For percent(), "100" passes, "-1"
  // throws TooSmall and "100,5" throws TooLarge.
  if (minimum_ && *number < *minimum_) throw NumberFieldInputValidationException::TooSmall(value, *minimum_);
  if (maximum_ && *number > *maximum_) throw NumberFieldInputValidationException::TooLarge(value, *maximum_);
}

std::shared_ptr<const FieldInputValidator::Number::Range> FieldInputValidator::Number::Range::price() {
  // Built on the first call and then shared by all callers; the rule is const, so they cannot
  // affect each other. Zero is a valid price and there is no upper bound.
  static const auto rule = std::make_shared<const Range>(0.0, std::nullopt);
  return rule;
}

std::shared_ptr<const FieldInputValidator::Number::Range> FieldInputValidator::Number::Range::percent() {
  static const auto rule = std::make_shared<const Range>(0.0, 100.0);
  return rule;
}

SequentialInputValidator::SequentialInputValidator(FieldInputValidators validators)
    : validators_(std::move(validators)) {}

void SequentialInputValidator::validate(const Value& value) const {
  // A throw leaves the loop at once. The pointers are not checked, so the list must not hold a
  // null one.
  for (const auto& validator : validators_) validator->validate(value);
}

std::shared_ptr<const SequentialInputValidator> FieldInputValidator::Common::zipCode() {
  // Length comes first, so a long text with letters in it is reported as too long and not for its
  // characters.
  return std::make_shared<const SequentialInputValidator>(
      FieldInputValidators{std::make_shared<const String::Length>(9), String::Regex::digitsAndDashes()});
}

std::shared_ptr<const SequentialInputValidator> FieldInputValidator::Common::login() {
  return std::make_shared<const SequentialInputValidator>(FieldInputValidators{
      std::make_shared<const String::Length>(60), String::Regex::digitsAndLatinLettersAndDot()});
}

namespace ValidatorsListLocalizer {

ValidationFunction localize(FieldInputValidators validators, std::function<const AppLocalizations&()> l10n) {
  // The function owns the rules and the table getter, so it can outlive the form code that made
  // it. The return type is spelled out because the branches return a QString and a nullopt, from
  // which no common type could be deduced.
  return [validators = std::move(validators),
          l10n = std::move(l10n)](const FieldInputValidator::Value& value) -> std::optional<QString> {
    try {
      for (const auto& validator : validators) validator->validate(value);
    } catch (const FieldInputValidationException& e) {
      // The getter runs only on a failure, so a change of language shows at the next failed check
      // without building the function again.
      return e.localize(l10n());
    } catch (...) {
      // Reached, for example, when a Regex factory itself throws; the field is then refused and
      // the exception goes no further.
      return l10n().text(u"formFieldValidationInputException");
    }
    return std::nullopt;
  };
}

}  // namespace ValidatorsListLocalizer
