#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/settings/general_settings_formats.h"
#include "domain/settings/receipt_print_option.h"
#include "domain/settings/settings_entry_bloc.h"

// The option's number in decimal; decoding fails on a text that is no
// option's number.
FunctionCodec<ReceiptPrintOption> receiptPrintOptionCodec();
FunctionCodec<GeneralSettingsDateFormat> generalSettingsDateFormatCodec();
FunctionCodec<GeneralSettingsTimeFormat> generalSettingsTimeFormatCodec();

// Receipt copies and tip prompts of a workplace.
struct SettingsOrder {
  std::unique_ptr<SettingsEntryBloc<ReceiptPrintOption>> merchantCopy;  // "print.merchant_copy", doNotPrint
  std::unique_ptr<SettingsEntryBloc<ReceiptPrintOption>> customerCopy;  // "print.customer_copy", doNotPrint
  std::unique_ptr<SettingsEntryBloc<bool>> tipAskSignature;             // "tip_ask_signature", false
  std::unique_ptr<SettingsEntryBloc<bool>> tipAsk;                      // "tip_ask", false
  std::unique_ptr<SettingsEntryBloc<bool>> printTipsSuggestion;         // "print_tips_suggestion", false

  // The five entries loaded together; fails when any of them fails.
  static QCoro::Task<SettingsOrder> create(std::shared_ptr<SettingsRepository> repository,
                                           std::optional<QString> apId = std::nullopt,
                                           std::optional<QString> wpId = std::nullopt);
  void close();
};

// The date and time patterns of a workplace.
struct SettingsDateTimeFormat {
  std::unique_ptr<SettingsEntryBloc<GeneralSettingsDateFormat>> dateFormat;  // "dateFormat", dmy
  std::unique_ptr<SettingsEntryBloc<GeneralSettingsTimeFormat>> timeFormat;  // "timeFormat", european

  static QCoro::Task<SettingsDateTimeFormat> create(std::shared_ptr<SettingsRepository> repository,
                                                    std::optional<QString> apId = std::nullopt,
                                                    std::optional<QString> wpId = std::nullopt);
  void close();
};

// The typed settings that the settings, payment and tip screens hold for
// one workplace.
struct AppSettingsEntries {
  SettingsDateTimeFormat dateTimeFormat;
  SettingsOrder order;

  // The date and time formats first, then the order settings.
  static QCoro::Task<std::shared_ptr<AppSettingsEntries>> create(std::shared_ptr<SettingsRepository> repository,
                                                          std::optional<QString> apId = std::nullopt,
                                                          std::optional<QString> wpId = std::nullopt);
  // Closes the seven entries: date format, time format, then the order's five.
  void close();
};
