#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_header.h"

// What the editors of the appearance sections hand back, as the texts the
// section rows store, and the checks of what they store. An editor keeps its
// working choice while its dialog is open; nothing is written before its
// confirm.
namespace SettingControls {

// Several positions ticked in a list: the given ones first, in their order,
// then those ticked since in tick order. "2,0,1"; "" when none.
class SwitchSelection {
 public:
  explicit SwitchSelection(std::vector<int> given) : positions_(std::move(given)) {}
  void set(int position, bool ticked);
  bool ticked(int position) const;
  QString result() const;

 private:
  std::vector<int> positions_;
};

// The non-empty entries joined by ",": "5", "", "10" gives "5,10".
QString joinedEntries(const QStringList& entries);

// The order types a selector offers, in their order: every kind but all types.
std::vector<DOrderType> selectableOrderTypes();
// The stored codes of the ticked types in tick order: dine-in then to-go gives "1,3".
QString orderTypeCodes(const std::vector<DOrderType>& ticked);

// "#" and the six upper-case hexadecimal digits of a colour given as text
// ("#ffa500", "#FFFFA500"); none for a text that is no colour.
std::optional<QString> colourText(const QString& colour);

// The checks of what a control stores; each answers the message key of its
// refusal, none when the text may be stored.
std::optional<QString> refusedColour(const QString& text);       // "#" and 6 or 8 hexadecimal digits
std::optional<QString> refusedInterval(const QString& text);     // HH:MM:SS, at least two-digit hours
std::optional<QString> refusedDelays(const QString& text);       // whole minutes joined by ","
std::optional<QString> refusedPercent(const QString& text);      // a decimal number
std::optional<QString> refusedDecimalDigits(const QString& text);  // 0 to 4

// The text and number dialog of one key of the open section.
struct NumberEntry {
  bool wholeNumber = false;
  bool decimal = false;
};
// The text the dialog's field opens with: the key's value, emptied for a
// whole number below 1.
QString openingText(const Json& section, const QString& key, NumberEntry entry);
// The calculator's result for the key: the stored text, or the message key
// that keeps the dialog open ("menu_columns_number" below 1, "font_scale"
// of 0 or less). An empty text
// is 0; every number is held within 0 to 100; decimals keep two places.
struct Stored {
  std::optional<QString> value;
  std::optional<QString> refusal;
};
Stored calculatorResult(const QString& key, const QString& text, NumberEntry entry);
// The text path's stored value: the text without surrounding spaces, "0"
// when empty.
QString textResult(const QString& text);
// The same for `key`: "orderout_id" is stored encrypted (empty stays empty),
// "api_key" trimmed (empty stays empty).
QString storedText(const QString& key, const QString& text);
// The field's text for a stored value of `key`: "orderout_id" decrypted, or
// as stored when it does not decrypt (another account's value).
QString shownText(const QString& key, const QString& stored);

}  // namespace SettingControls
