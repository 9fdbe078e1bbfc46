#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "ui_kit/forms/form_field.h"

// A field's check written as a function: the message of what is wrong with
// the text, or none when it passes. The message is the one shown, in the
// language in force when the text was checked.
class FormTextRule : public FieldInputValidator {
 public:
  using Check = std::function<std::optional<QString>(const QString& text)>;

  explicit FormTextRule(Check check) : check_(std::move(check)) {}

  // A text of more than blanks; otherwise the message of `key`, read when
  // the text is checked.
  static std::shared_ptr<FormTextRule> notBlank(const char16_t* key) {
    return std::make_shared<FormTextRule>([key](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return AppLocalizations::instance().text(key);
      return std::nullopt;
    });
  }

  // A text field `key` under the label of `labelKey` that refuses a text of
  // blanks (as empty as an empty one) with the message of `errorKey`.
  static FormFieldSpec notBlankField(QString key, QString labelKey, const char16_t* errorKey) {
    FormFieldSpec field;
    field.key = std::move(key);
    field.labelKey = std::move(labelKey);
    field.validator = notBlank(errorKey);
    return field;
  }

  void validate(const Value& value) const override {
    if (std::optional<QString> message = check_(value.value_or(QString())))
      throw Failure(value, std::move(*message));
  }

 private:
  class Failure : public FieldInputValidationException {
   public:
    Failure(std::optional<QString> input, QString text)
        : FieldInputValidationException(std::move(input)), text_(std::move(text)) {}
    QString localize(const AppLocalizations&) const override { return text_; }
    QString toString() const override { return QStringLiteral("FormTextRule(%1)").arg(text_); }

   private:
    QString text_;
  };

  Check check_;
};
