#include "domain/settings/currency_utils.h"

#include "domain/settings/setting_access.h"
#include "core/money/money_settings.h"

namespace {
const QString kKey = QStringLiteral("currency.symbol");
}

CurrencyUtils& CurrencyUtils::instance() {
  static CurrencyUtils utils;
  return utils;
}

void CurrencyUtils::hold(const QString& symbol) {
  symbol_ = symbol;
  MoneySettings::current().currencySymbol = symbol;
}

QCoro::Task<> CurrencyUtils::init() {
  hold(co_await SettingAccess::salesPointValueOrCreate(kKey, QStringLiteral("₸"), false));
}

void CurrencyUtils::resetForTests() {
  symbol_.reset();
  MoneySettings::current().currencySymbol.reset();
}
