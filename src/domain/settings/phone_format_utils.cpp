/*
 * Holds the sales point's phone mask and hands it to input fields and validation. Until init has
 * finished, format falls back to the built-in default, which differs from the mask init creates
 * for a missing setting.
 */
#include "domain/settings/phone_format_utils.h"

#include "core/formats/mask_input_formatter.h"
#include "core/formats/phone_format.h"
#include "domain/settings/setting_access.h"

namespace {
const QString kPhoneFormatKey = QStringLiteral("phone_format");
}

QCoro::Task<> PhoneFormatUtils::init() {
  // The false skips the pull after creating the row; the created mask is held directly.
  mask_ = co_await SettingAccess::salesPointValueOrCreate(kPhoneFormatKey, QStringLiteral("+7 ### ### ## ##"), false);
}

QString PhoneFormatUtils::format() const {
  return mask_.value_or(PhoneFormat::defaultMask());
}

// Each call builds a separate object, so fields do not share a formatter.
std::shared_ptr<MaskInputFormatter> PhoneFormatUtils::localizaedPhoneFormatter() const {
  return std::make_shared<MaskInputFormatter>(format());
}

std::optional<QString> PhoneFormatUtils::validatePhoneNumber(const std::optional<QString>& text,
                                                             const MaskInputFormatter* formatter,
                                                             bool required) {
  return PhoneFormat::validatePhoneNumber(text, formatter, required);
}
