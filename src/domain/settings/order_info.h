#pragma once

#include <QString>

#include "core/json/json_fwd.h"

// The order and printing flags of this workplace, filled by SettingsInfo.
// A flag is true when its entry is "1".
struct OrderInfo {
  static inline bool showQuickOrderOptions = false;
  static inline QString requiredFields = QStringLiteral("0,1,2");
  static inline bool groupItems = false;
  static inline bool printZeroModifiers = false;
  static inline bool printKitchenRecieptBeforePay_ = false;
  static inline bool printNotes = true;
  static inline bool printNotesItems = true;
  static inline bool printDivider = false;
  static inline bool printItemCount = false;
  static inline bool printModifierCount = false;
  static inline bool highlightModifiersKitchen = false;
  static inline bool groupSeatsKitchen = true;
  static inline bool groupItemsKitchen = true;
  static inline bool autoPrintCheck = false;
  static inline QString orderoutId;
  static inline bool orderNumbersStartDay_ = false;
  // 1 + "increase_price_percent" / 100.
  static inline double increasePriceMultiplier = 1.0;

  static bool orderNumbersStartDay() { return orderNumbersStartDay_; }
  static bool printKitchenRecieptBeforePay() { return printKitchenRecieptBeforePay_; }

  static void resetForTests();
};

// The order screen's menu columns ("menu_columns_number").
struct OrderInterfaceSettings {
  static int menuColumnsNumber() { return menuColumnsNumber_; }
  // A number is truncated; a text is parsed (2 when it does not parse);
  // anything else throws std::invalid_argument.
  static void setMenuColumnsNumber(const Json& value);

 private:
  static inline int menuColumnsNumber_ = 2;
};
