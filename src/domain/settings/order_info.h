#pragma once

#include <QString>

#include "core/json/json_fwd.h"

// The order and printing flags of this workplace, filled by SettingsInfo.
// A flag is true when its entry is "1". A plain value: the engines and the
// printouts take a copy of it.
struct OrderInfo {
  bool showQuickOrderOptions = false;
  QString requiredFields = QStringLiteral("0,1,2");
  bool groupItems = false;
  bool printZeroModifiers = false;
  bool printKitchenReceiptBeforePay_ = false;
  bool printNotes = true;
  bool printNotesItems = true;
  bool printDivider = false;
  bool printItemCount = false;
  bool printModifierCount = false;
  bool highlightModifiersKitchen = false;
  bool groupSeatsKitchen = true;
  bool groupItemsKitchen = true;
  bool autoPrintCheck = false;
  QString orderoutId;
  bool orderNumbersStartDay_ = false;
  // 1 + "increase_price_percent" / 100.
  double increasePriceMultiplier = 1.0;

  bool orderNumbersStartDay() const { return orderNumbersStartDay_; }
  bool printKitchenReceiptBeforePay() const { return printKitchenReceiptBeforePay_; }
};

// The order screen's menu columns ("menu_columns_number").
class OrderInterfaceSettings {
 public:
  int menuColumnsNumber() const { return menuColumnsNumber_; }
  // A number is truncated; a text is parsed (2 when it does not parse);
  // anything else throws std::invalid_argument.
  void setMenuColumnsNumber(const Json& value);

 private:
  int menuColumnsNumber_ = 2;
};
