/*
 * Builds typed setting entries from a repository and text codecs, and groups them for a workplace.
 * Each group starts its loads together, awaits them one by one through appSettingsTake, and only
 * then looks at the first failure; on failure it closes what did load and rethrows. A group that
 * create() returns therefore has its entries set, while close() must also cope with one that is
 * partly filled.
 */
#include "domain/settings/app_settings.h"

#include <exception>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace {

// Awaits one entry's load; the first failure is kept for the caller.
template <typename Entry>
QCoro::Task<> appSettingsTake(QCoro::Task<std::unique_ptr<Entry>> load, std::unique_ptr<Entry>& into,
                              std::exception_ptr& failure) {
  // The exception is stored instead of passed on, so that the caller goes on to await its other
  // loads. The entry stays null when its load failed.
  try {
    into = co_await std::move(load);
  } catch (...) {
    // A later failure does not replace the first: if the second and the fourth load fail, the
    // caller rethrows the second's exception.
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

// Writes "1" or "0" but also reads "true" in any letter case. Every other text is false, the empty
// one and "yes" included, so decoding a flag does not fail.
FunctionCodec<bool> boolCodec() {
  return {[](const bool& value) { return value ? QStringLiteral("1") : QStringLiteral("0"); },
          [](const QString& text) {
            return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
          }};
}

FunctionCodec<ReceiptPrintOption> receiptPrintOptionCodec() {
  return {[](const ReceiptPrintOption& option) { return QString::number(receiptPrintOptionValue(option)); },
          [](const QString& text) {
            bool ok = false;
            const int number = text.toInt(&ok);
            // Text that is no number fails here; a number goes on to receiptPrintOptionFromValue,
            // which decides whether an option has it.
            if (!ok) throw std::invalid_argument("Not a receipt print option: " + text.toStdString());
            return receiptPrintOptionFromValue(number);
          }};
}

FunctionCodec<GeneralSettingsDateFormat> generalSettingsDateFormatCodec() {
  return {[](const GeneralSettingsDateFormat& format) { return generalSettingsDateFormatText(format); },
          [](const QString& text) { return generalSettingsDateFormatFromString(text); }};
}

FunctionCodec<GeneralSettingsTimeFormat> generalSettingsTimeFormatCodec() {
  return {[](const GeneralSettingsTimeFormat& format) { return generalSettingsTimeFormatText(format); },
          [](const QString& text) { return generalSettingsTimeFormatFromString(text); }};
}

QCoro::Task<SettingsOrder> SettingsOrder::create(std::shared_ptr<SettingsRepository> repository,
                                                 std::optional<QString> apId, std::optional<QString> wpId) {
  // Both helpers capture by reference and are called only within this function, before its first
  // co_await. They differ in codec and fallback: doNotPrint for the copies, false for the flags.
  auto option = [&](const char* key) {
    return SettingsEntryBloc<ReceiptPrintOption>::fromKeyName(repository, QString::fromLatin1(key),
                                                              receiptPrintOptionCodec(),
                                                              ReceiptPrintOption::doNotPrint, apId, wpId);
  };
  auto flag = [&](const char* key) {
    return SettingsEntryBloc<bool>::fromKeyName(repository, QString::fromLatin1(key), boolCodec(), false, apId,
                                                wpId);
  };
  // Started together, awaited in their order.
  auto merchant = option("print.merchant_copy");
  auto customer = option("print.customer_copy");
  auto signature = flag("tip_ask_signature");
  auto ask = flag("tip_ask");
  auto suggestion = flag("print_tips_suggestion");
  // Every load is awaited, also after one failed, so none is left running.
  SettingsOrder order;
  // Shared by the five awaits below, which fill it at most once.
  std::exception_ptr failure;
  co_await appSettingsTake(std::move(merchant), order.merchantCopy, failure);
  co_await appSettingsTake(std::move(customer), order.customerCopy, failure);
  co_await appSettingsTake(std::move(signature), order.tipAskSignature, failure);
  co_await appSettingsTake(std::move(ask), order.tipAsk, failure);
  co_await appSettingsTake(std::move(suggestion), order.printTipsSuggestion, failure);
  if (failure) {
    // Entries that did load are closed before the exception leaves, since the caller gets no group
    // it could close.
    order.close();
    std::rethrow_exception(failure);
  }
  co_return order;
}

void SettingsOrder::close() {
  for (BlocBase* entry : std::initializer_list<BlocBase*>{merchantCopy.get(), customerCopy.get(),
                                                          tipAskSignature.get(), tipAsk.get(),
                                                          printTipsSuggestion.get()}) {
    // An entry is null when its load failed, or when the group was never filled by create().
    if (entry) entry->close();
  }
}

QCoro::Task<SettingsDateTimeFormat> SettingsDateTimeFormat::create(std::shared_ptr<SettingsRepository> repository,
                                                                   std::optional<QString> apId,
                                                                   std::optional<QString> wpId) {
  auto date = SettingsEntryBloc<GeneralSettingsDateFormat>::fromKeyName(
      repository, QStringLiteral("dateFormat"), generalSettingsDateFormatCodec(), GeneralSettingsDateFormat::dmy,
      apId, wpId);
  auto time = SettingsEntryBloc<GeneralSettingsTimeFormat>::fromKeyName(
      repository, QStringLiteral("timeFormat"), generalSettingsTimeFormatCodec(), GeneralSettingsTimeFormat::european,
      apId, wpId);
  SettingsDateTimeFormat formats;
  // Same pattern as in SettingsOrder::create: both loads are awaited before a failure is rethrown.
  std::exception_ptr failure;
  co_await appSettingsTake(std::move(date), formats.dateFormat, failure);
  co_await appSettingsTake(std::move(time), formats.timeFormat, failure);
  if (failure) {
    formats.close();
    std::rethrow_exception(failure);
  }
  co_return formats;
}

void SettingsDateTimeFormat::close() {
  // Either pointer may be null after a failed load, because create() calls this on a partly filled
  // group.
  if (dateFormat) dateFormat->close();
  if (timeFormat) timeFormat->close();
}

QCoro::Task<std::shared_ptr<AppSettingsEntries>> AppSettingsEntries::create(std::shared_ptr<SettingsRepository> repository,
                                                              std::optional<QString> apId,
                                                              std::optional<QString> wpId) {
  auto settings = std::make_shared<AppSettingsEntries>();
  // The two groups load one after the other, so a failure in the formats means that no order entry
  // is requested.
  settings->dateTimeFormat = co_await SettingsDateTimeFormat::create(repository, apId, wpId);
  settings->order = co_await SettingsOrder::create(repository, apId, wpId);
  co_return settings;
}

void AppSettingsEntries::close() {
  dateTimeFormat.close();
  order.close();
}
