/*
 * Looks the setting up on every call and falls back to the default when it is absent, not a string
 * or empty.
 */
#include "ui_kit/inputs/velmar_password_popup_code.h"

#include "core/storage/preference_store.h"

QString VelmarPasswordPopupCode::code() const {
  const std::optional<Json> value = store_.value(kSettingKey);
  if (!value || !value->is_string()) return kDefaultCode;
  const QString code = QString::fromStdString(value->get<std::string>());
  return code.isEmpty() ? kDefaultCode : code;
}
