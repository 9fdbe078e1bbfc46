#include "domain/settings/decimal_digits_utils.h"

#include <stdexcept>

#include "core/money/money_settings.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/setting_access.h"

QCoro::Task<> DecimalDigitsUtils::init() {
  const auto row = co_await SettingAccess::workplace(QStringLiteral("interface.order"));
  if (!row) {
    digits_.reset();
    if (SettingAccess::preference(QStringLiteral("country")) == QLatin1String("kz")) digits_ = 0;
    publish();
    co_return;
  }
  const Json section = InterfaceSettings::decodeSection(row->keyValue, "interface.order");
  auto it = section.find("input_decrimal_digits");
  if (it == section.end() || !it->is_string()) {
    throw std::runtime_error("input_decrimal_digits of interface.order is missing or not a text");
  }
  bool ok = false;
  const int parsed = json::qs(it->get<std::string>()).trimmed().toInt(&ok);
  digits_ = ok ? parsed : 2;
  publish();
}

void DecimalDigitsUtils::publish() const {
  MoneySettings& money = MoneySettings::current();
  const std::optional<int> digits = digits_;
  money.decimalDigits = digits;
  Json section = interface_ && interface_->loaded() ? interface_->orderSettings() : Json();
  if (digits) {
    if (!section.is_object()) section = InterfaceSettings::defaultOrderSettings();
    section["input_decrimal_digits"] = std::to_string(*digits);
  }
  money.orderSettings = section;
}
