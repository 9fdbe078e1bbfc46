#include "domain/settings/currency_utils.h"

#include "core/money/money_settings.h"
#include "domain/settings/setting_access.h"

namespace {
const QString kKey = QStringLiteral("currency.symbol");
}

void CurrencyUtils::hold(const QString& symbol) {
  symbol_ = symbol;
  MoneySettings::current().currencySymbol = symbol;
}

QCoro::Task<> CurrencyUtils::init() {
  hold(co_await SettingAccess::salesPointValueOrCreate(kKey, QStringLiteral("₸"), false));
}
