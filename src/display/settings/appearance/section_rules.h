#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/s_nds_type.h"

// The rules of the order, checkout and Tovel sections' editors: what a
// dialog opens with, what it refuses (as the message key of the refusal)
// and the text a row stores.
namespace SectionRules {

// A number in its shortest decimal form with at least one decimal: 3.84,
// 20.0, 0.0.
QString decimalWithPoint(double value);

// The order timeout: the seconds of a stored "HH:MM:SS" (a part that is no
// whole number counts as 0), and the stored form of a duration, two digits
// each ("00:05:00", "12:00:00").
int timeoutSeconds(const QString& stored);
QString timeoutText(int seconds);

// The dual-pricing dialog. The discount a cash payer gets back from the
// price increased by `increase` percent, as the discount field shows it.
QString cashDiscountFor(double increase);
// A field's text read as a number, 0 when it reads as none.
double readNumber(const QString& text);
// The check of one of the two fields against the other's text: none when it
// may be saved. `discount` tells which field `text` is.
std::optional<QString> cashDiscountRefusal(const QString& text, const QString& other, bool discount);

// The quick-cash amounts: the stored text split into the dialog's entries,
// whether another entry may be added, the digits a field keeps, and the
// stored text of the entries (ascending, "," between), or the refusal.
QStringList quickCashEntries(const QString& stored);
bool quickCashMayAdd(const QStringList& entries);
QString digitsOnly(const QString& typed);
struct QuickCashSaved {
  std::optional<QString> value;
  std::optional<QString> refusal;
};
QuickCashSaved quickCashSaved(const QStringList& entries);

// The auto-gratuity editor. The order types in the dialog's order with
// their codes and label keys.
struct GratuityOrderType {
  int code;
  const char16_t* labelKey;
};
const std::vector<GratuityOrderType>& gratuityOrderTypes();
// What the dialog's fields hold.
struct GratuityFields {
  bool enabled = false;
  QString name = QStringLiteral("Auto Gratuity");
  QString percent;
  QString partySize = QStringLiteral("0");
  std::vector<int> ticked;  // codes
  bool operator==(const GratuityFields&) const = default;
};
// The fields of a stored record.
GratuityFields gratuityFieldsOf(const SNDSType& record);
// The conditions of the fields as JSON text.
QString gratuityExtra(const GratuityFields& fields);
// The leading number of a typed percent: "12.5.3" keeps "12.5", letters
// keep nothing.
QString leadingNumber(const QString& typed);

// The Tovel grid switch: on unless the key holds exactly "0"; with no row
// (an empty object) the order defaults' "0" applies.
bool tovelGridOn(const Json& orderSection, bool hasRow);

}  // namespace SectionRules
