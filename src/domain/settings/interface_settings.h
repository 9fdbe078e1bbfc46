#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

// The workplace's order-screen settings: the decoded "interface.order"
// section, or the default section when the setting is missing. Amounts are
// rounded with its "input_decrimal_digits" (MoneySettings).
class InterfaceSettings {
 public:
  // Throws std::runtime_error when the setting holds no JSON object. Once
  // loaded, the hook runs (the digits holder republishes the rounding).
  QCoro::Task<> init();
  void setOnLoaded(std::function<void()> hook) { onLoaded_ = std::move(hook); }
  bool loaded() const { return loaded_; }
  // The section as loaded; the default section before.
  const Json& orderSettings() const { return settings_; }

  // The default "interface.order" section: 26 keys, all values texts.
  static Json defaultOrderSettings();
  // Decodes a section value; throws std::runtime_error for anything but a
  // JSON object.
  static Json decodeSection(const QString& value, const char* key);

 private:
  bool loaded_ = false;
  Json settings_ = defaultOrderSettings();
  std::function<void()> onLoaded_;
};
