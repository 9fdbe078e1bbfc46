/*
 * Builds two texts for each validation failure: a message for the user, looked up by key in the
 * localization table passed in, and a log form that names the kind and the rejected input. Kinds
 * with a limit keep it from construction and put it into the message when that is asked for, so
 * the same exception can be read in another language later. what() goes through the virtual
 * toString(), so code that knows only std::exception still gets the log form of the concrete kind.
 */
#include "core/validators/field_input_validation_exception.h"

#include <QVariantMap>

#include "core/l10n/app_localizations.h"

namespace {
// Shared log form: kind "X" and input "ab" give "X(input: ab)". Callers pass inputText(), so
// absent input shows as "null".
QString formOf(const char* kind, const QString& input) {
  return QString::fromLatin1(kind) + QStringLiteral("(input: ") + input + QLatin1Char(')');
}

// A bound as a venue reads it: "0", "100", "0.5".
QString boundText(double bound) { return QString::number(bound, 'g', 15); }
}  // namespace

FieldInputValidationException::FieldInputValidationException(std::optional<QString> input)
    : input_(std::move(input)) {}

QString FieldInputValidationException::localize(const AppLocalizations& l10n) const {
  return l10n.text(u"formFieldValidationInputException");
}

// MaskNotFilled does not override this, so it logs under this general name too.
QString FieldInputValidationException::toString() const {
  return formOf("FormFieldValidationException", inputText());
}

const char* FieldInputValidationException::what() const noexcept {
  // The text is kept in a member because the returned pointer must outlive this call. It stays
  // valid until the next what() on the same object or until the object is destroyed.
  what_ = toString().toStdString();
  return what_.c_str();
}

QString FieldInputValidationException::String::DigitsAndDashes::localize(const AppLocalizations& l10n) const {
  return l10n.text(u"validationDigistAndDashesOnly");
}

QString FieldInputValidationException::String::DigitsAndDashes::toString() const {
  return formOf("FieldInputValidationException$String$DigitsAndDashes", inputText());
}

QString FieldInputValidationException::String::OnlyDigitsAndLatinLettersAllowed::localize(
    const AppLocalizations& l10n) const {
  return l10n.text(u"validationLatinAndDigistOnly");
}

QString FieldInputValidationException::String::OnlyDigitsAndLatinLettersAllowed::toString() const {
  return formOf("FieldInputValidationException$String$OnlyDigitsAndLatinLettersAllowed", inputText());
}

FieldInputValidationException::String::MaskNotFilled::MaskNotFilled(std::optional<QString> input,
                                                                    QString mask)
    : FieldInputValidationException(std::move(input)), mask_(std::move(mask)) {}

QString FieldInputValidationException::String::MaskNotFilled::localize(const AppLocalizations& l10n) const {
  // The example slot gets whatever text the thrower chose, either a bare mask or a mask with
  // sample digits filled in.
  return l10n.format(u"validationPhoneMaskFormatExample", QVariantMap{{QStringLiteral("example"), mask_}});
}

// Only the log name differs from the base kind; the message is the inherited generic one.
QString FieldInputValidationException::Fallback::toString() const {
  return formOf("FieldInputValidationException$Fallback", inputText());
}

RequiredStringFieldInputValidationException::RequiredStringFieldInputValidationException(
    std::optional<QString> input, std::optional<QString> message)
    : FieldInputValidationException(std::move(input)), message_(std::move(message)) {}

QString RequiredStringFieldInputValidationException::localize(const AppLocalizations& l10n) const {
  // Tests whether a message was given, not whether it has text: an empty string that was passed in
  // is returned as it is. A custom message is not looked up in the table, so it must already be in
  // the user's language.
  if (message_) return *message_;
  return l10n.text(u"formFieldValidationInputException");
}

QString RequiredStringFieldInputValidationException::toString() const {
  return formOf("RequiredStringFieldInputValidationException", inputText());
}

LengthStringFieldInputValidationException::ToLong::ToLong(std::optional<QString> input, int maxLength)
    : LengthStringFieldInputValidationException(std::move(input)), maxLength_(maxLength) {}

QString LengthStringFieldInputValidationException::ToLong::localize(const AppLocalizations& l10n) const {
  // The count slot receives the limit, not the length of the input: 61 characters against a limit
  // of 60 report 60.
  return l10n.format(u"formFieldValidationStringLengthToLongException",
                     QVariantMap{{QStringLiteral("count"), maxLength_}});
}

QString LengthStringFieldInputValidationException::ToLong::toString() const {
  // Written out instead of using formOf() because the limit comes before the input, as in
  // "(maxLength: 9, input: 1234567890)".
  return QStringLiteral("LengthStringFieldInputValidationException$ToLong(maxLength: ") +
         QString::number(maxLength_) + QStringLiteral(", input: ") + inputText() + QLatin1Char(')');
}

QString EmailFieldInputValidationException::localize(const AppLocalizations& l10n) const {
  return l10n.text(u"formFieldValidationInvalidEmail");
}

QString EmailFieldInputValidationException::toString() const {
  return formOf("EmailFieldInputValidationException", inputText());
}

DuplicateFieldInputValidationException::DuplicateFieldInputValidationException(std::optional<QString> input,
                                                                               QString messageKey)
    : FieldInputValidationException(std::move(input)), messageKey_(std::move(messageKey)) {}

QString DuplicateFieldInputValidationException::localize(const AppLocalizations& l10n) const {
  // The key belongs to the instance, so one kind serves names and barcodes alike; its message may
  // use a value slot. The input is trimmed for display only, so " Terrace " is shown as "Terrace"
  // while the log form keeps the blanks.
  return l10n.format(messageKey_, QVariantMap{{QStringLiteral("value"), inputText().trimmed()}});
}

QString DuplicateFieldInputValidationException::toString() const {
  return formOf("DuplicateFieldInputValidationException", inputText());
}

QString NumberFieldInputValidationException::NotANumber::localize(const AppLocalizations& l10n) const {
  return l10n.text(u"formsNotANumber");
}

QString NumberFieldInputValidationException::NotANumber::toString() const {
  return formOf("NumberFieldInputValidationException$NotANumber", inputText());
}

NumberFieldInputValidationException::TooSmall::TooSmall(std::optional<QString> input, double minimum)
    : NumberFieldInputValidationException(std::move(input)), minimum_(minimum) {}

QString NumberFieldInputValidationException::TooSmall::localize(const AppLocalizations& l10n) const {
  // The bound goes in as ready text, so a minimum of 0.0 appears as "0" and 2.5 as "2.5", with a
  // point in every language.
  return l10n.format(u"formsAtLeast", QVariantMap{{QStringLiteral("min"), boundText(minimum_)}});
}

QString NumberFieldInputValidationException::TooSmall::toString() const {
  return QStringLiteral("NumberFieldInputValidationException$TooSmall(minimum: ") + boundText(minimum_) +
         QStringLiteral(", input: ") + inputText() + QLatin1Char(')');
}

NumberFieldInputValidationException::TooLarge::TooLarge(std::optional<QString> input, double maximum)
    : NumberFieldInputValidationException(std::move(input)), maximum_(maximum) {}

QString NumberFieldInputValidationException::TooLarge::localize(const AppLocalizations& l10n) const {
  // Mirrors TooSmall with its own slot name: a maximum of 100.0 fills the max slot with "100".
  return l10n.format(u"formsAtMost", QVariantMap{{QStringLiteral("max"), boundText(maximum_)}});
}

QString NumberFieldInputValidationException::TooLarge::toString() const {
  return QStringLiteral("NumberFieldInputValidationException$TooLarge(maximum: ") + boundText(maximum_) +
         QStringLiteral(", input: ") + inputText() + QLatin1Char(')');
}
