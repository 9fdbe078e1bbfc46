#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppLocalizations;
class MaskInputFormatter;

// One rule of a form field. validate() returns when the value passes and
// throws a FieldInputValidationException kind when it does not.
class FieldInputValidator {
 public:
  using Value = std::optional<QString>;

  virtual ~FieldInputValidator() = default;
  virtual void validate(const Value& value) const = 0;
  // The message of what is wrong with `value`, none when it passes: for a
  // write that checks a rule before it stores (an import's cell, a save).
  std::optional<QString> refusal(const Value& value, const AppLocalizations& l10n) const;

  struct String;
  struct Number;
  struct Common;
};

using FieldInputValidators = std::vector<std::shared_ptr<const FieldInputValidator>>;

struct FieldInputValidator::String {
  class Required;
  class Length;
  class Email;
  class Regex;
  class Mask;
  class Title;
  class Unique;
};

// Present and not empty (a single space passes).
class FieldInputValidator::String::Required : public FieldInputValidator {
 public:
  explicit Required(std::optional<QString> message = std::nullopt);
  void validate(const Value& value) const override;

 private:
  std::optional<QString> message_;
};

// Absent, or at most `maxLength` characters.
class FieldInputValidator::String::Length : public FieldInputValidator {
 public:
  explicit Length(int maxLength);
  void validate(const Value& value) const override;

 private:
  int maxLength_;
};

// Absent, empty, or an e-mail address; letter case does not matter.
class FieldInputValidator::String::Email : public FieldInputValidator {
 public:
  explicit Email(bool flag = false);
  void validate(const Value& value) const override;
  static bool isEmail(const QString& text);
};

// Absent, empty, or the expression finds a match; otherwise throws what the
// factory makes of the input.
class FieldInputValidator::String::Regex : public FieldInputValidator {
 public:
  using ExceptionFactory = std::function<std::exception_ptr(const Value& input)>;

  Regex(QRegularExpression expression, ExceptionFactory makeException);
  void validate(const Value& value) const override;

  static std::shared_ptr<const Regex> digitsAndDashes();
  static std::shared_ptr<const Regex> digitsAndLatinLettersAndDot();

 private:
  QRegularExpression expression_;
  ExceptionFactory makeException_;
};

// Passes when the field's mask formatter has every digit of its mask. Its
// message shows the mask itself, or the mask applied to `exampleInput`
// ("1111..." gives "+1 111 111 1111").
class FieldInputValidator::String::Mask : public FieldInputValidator {
 public:
  explicit Mask(std::shared_ptr<const MaskInputFormatter> formatter, std::optional<QString> exampleInput = {});
  void validate(const Value& value) const override;

 private:
  std::shared_ptr<const MaskInputFormatter> formatter_;
  std::optional<QString> exampleInput_;
};

// A name or title a venue reads: blanks alone are as empty as nothing.
// `message` is the editor's own text for it, else the generic one.
class FieldInputValidator::String::Title : public FieldInputValidator {
 public:
  explicit Title(std::optional<QString> message = std::nullopt);
  void validate(const Value& value) const override;

 private:
  std::optional<QString> message_;
};

// Absent, empty, or not among what other rows already hold. Two alike are
// compared as a venue reads them: without the blanks at the ends and
// without letter case ("Terrace" and "terrace " are one name). `messageKey`
// names the refusal's text ("formsNameTaken", "formsBarcodeTaken").
class FieldInputValidator::String::Unique : public FieldInputValidator {
 public:
  Unique(QStringList taken, QString messageKey = QStringLiteral("formsNameTaken"));
  void validate(const Value& value) const override;
  static bool same(const QString& a, const QString& b);

 private:
  QStringList taken_;
  QString messageKey_;
};

struct FieldInputValidator::Number {
  class Range;
};

// Absent, empty, or a number ("1.5", "1,5", "-2") within its bounds. Every
// number a form or an import takes reads through read(), so a text that is
// no number is refused the same way everywhere.
class FieldInputValidator::Number::Range : public FieldInputValidator {
 public:
  Range(std::optional<double> minimum, std::optional<double> maximum);
  void validate(const Value& value) const override;

  // A money amount that is a price: a venue never sells below nothing.
  static std::shared_ptr<const Range> price();
  // A percent of a tip, a tax or a fee.
  static std::shared_ptr<const Range> percent();
  static std::optional<double> read(const QString& text);

  const std::optional<double>& minimum() const { return minimum_; }
  const std::optional<double>& maximum() const { return maximum_; }

 private:
  std::optional<double> minimum_;
  std::optional<double> maximum_;
};

// Runs its validators in order; the first failure stops the rest.
class SequentialInputValidator : public FieldInputValidator {
 public:
  explicit SequentialInputValidator(FieldInputValidators validators);
  void validate(const Value& value) const override;

 private:
  const FieldInputValidators validators_;
};

struct FieldInputValidator::Common {
  // At most 9 characters, then digits and dashes only.
  static std::shared_ptr<const SequentialInputValidator> zipCode();
  // At most 60 characters, then Latin letters, digits and dots only.
  static std::shared_ptr<const SequentialInputValidator> login();
};

namespace ValidatorsListLocalizer {

// The field's validation function: none when every validator passes, else
// the message of the first failure, taken from the table that `l10n`
// returns at that moment. A failure that is no validation kind reads as the
// generic "required" message.
using ValidationFunction = std::function<std::optional<QString>(const FieldInputValidator::Value&)>;
ValidationFunction localize(FieldInputValidators validators, std::function<const AppLocalizations&()> l10n);

}  // namespace ValidatorsListLocalizer
