/*
 * Declares the family of exceptions that form validators throw, all under one base that carries
 * the rejected input. A handler that catches the base by reference can call localize() for the
 * user's message or toString() for the log, and virtual dispatch picks the concrete kind. Catching
 * by value would slice the object and lose both the kind and its limit. Length and number failures
 * have their own intermediate bases, so a handler can also catch just one of those groups.
 */
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

class AppLocalizations;

// A form field's input failed a validator. Each kind knows the message that
// describes it; the validators themselves hold no texts.
class FieldInputValidationException : public std::exception {
 public:
  // An empty optional means that the field had no value at all, which differs from an empty
  // string.
  explicit FieldInputValidationException(std::optional<QString> input);

  const std::optional<QString>& input() const { return input_; }
  // The message of the table in force.
  virtual QString localize(const AppLocalizations& l10n) const;
  // Text form for logs, e.g. "EmailFieldInputValidationException(input: a@b)".
  virtual QString toString() const;
  // Rebuilds the text on every call and overwrites the one returned before.
  const char* what() const noexcept override;

  // Kinds for text inputs and the catch-all.
  struct String;
  class Fallback;

 protected:
  // For texts only: absent input and a typed "null" look the same here, so code that must tell
  // them apart uses input().
  QString inputText() const { return input_.value_or(QStringLiteral("null")); }

 private:
  std::optional<QString> input_;
  // Backs the pointer that what() returns; mutable because what() is const.
  mutable std::string what_;
};

// Serves as a scope only. The kinds are declared here and defined further down, because a class
// can derive from FieldInputValidationException only once that class is complete.
struct FieldInputValidationException::String {
  class DigitsAndDashes;
  class OnlyDigitsAndLatinLettersAllowed;
  class MaskNotFilled;
};

class FieldInputValidationException::String::DigitsAndDashes : public FieldInputValidationException {
 public:
  using FieldInputValidationException::FieldInputValidationException;
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;
};

class FieldInputValidationException::String::OnlyDigitsAndLatinLettersAllowed
    : public FieldInputValidationException {
 public:
  using FieldInputValidationException::FieldInputValidationException;
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;
};

// The mask field had too few digits. The input is the field's value, while the mask is the sample
// shown to the user.
class FieldInputValidationException::String::MaskNotFilled : public FieldInputValidationException {
 public:
  MaskNotFilled(std::optional<QString> input, QString mask);
  const QString& mask() const { return mask_; }
  QString localize(const AppLocalizations& l10n) const override;

 private:
  // May be a mask with example digits already applied, so it is display text and not a pattern to
  // match against.
  QString mask_;
};

class FieldInputValidationException::Fallback : public FieldInputValidationException {
 public:
  using FieldInputValidationException::FieldInputValidationException;
  QString toString() const override;
};

// A required value is missing; the title rule throws it for blanks alone too.
class RequiredStringFieldInputValidationException : public FieldInputValidationException {
 public:
  RequiredStringFieldInputValidationException(std::optional<QString> input, std::optional<QString> message);
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  // The field's own wording; when absent, the generic message is used.
  std::optional<QString> message_;
};

// Groups the length failures under one type to catch.
class LengthStringFieldInputValidationException : public FieldInputValidationException {
 public:
  class ToLong;

 protected:
  using FieldInputValidationException::FieldInputValidationException;
};

class LengthStringFieldInputValidationException::ToLong : public LengthStringFieldInputValidationException {
 public:
  ToLong(std::optional<QString> input, int maxLength);
  int maxLength() const { return maxLength_; }
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  // The largest length that would have passed, not the length found.
  int maxLength_;
};

class EmailFieldInputValidationException : public FieldInputValidationException {
 public:
  using FieldInputValidationException::FieldInputValidationException;
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;
};

// A name another row already holds, or a barcode another live item carries.
class DuplicateFieldInputValidationException : public FieldInputValidationException {
 public:
  DuplicateFieldInputValidationException(std::optional<QString> input, QString messageKey);
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  // A localization key, not a finished text, so the wording is chosen when localize() runs.
  QString messageKey_;
};

// Groups the failures of numeric input: text that is no number, and numbers beyond a bound.
class NumberFieldInputValidationException : public FieldInputValidationException {
 public:
  class NotANumber;
  class TooSmall;
  class TooLarge;

 protected:
  using FieldInputValidationException::FieldInputValidationException;
};

class NumberFieldInputValidationException::NotANumber : public NumberFieldInputValidationException {
 public:
  using NumberFieldInputValidationException::NumberFieldInputValidationException;
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;
};

class NumberFieldInputValidationException::TooSmall : public NumberFieldInputValidationException {
 public:
  TooSmall(std::optional<QString> input, double minimum);
  double minimum() const { return minimum_; }
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  // The bound itself is allowed: with a minimum of 0, an input of 0 does not lead here.
  double minimum_;
};

class NumberFieldInputValidationException::TooLarge : public NumberFieldInputValidationException {
 public:
  TooLarge(std::optional<QString> input, double maximum);
  double maximum() const { return maximum_; }
  QString localize(const AppLocalizations& l10n) const override;
  QString toString() const override;

 private:
  // Also an allowed value: 100 passes a maximum of 100, and 100.5 does not.
  double maximum_;
};
