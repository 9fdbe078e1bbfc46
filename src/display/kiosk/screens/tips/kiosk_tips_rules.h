#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the kiosk's tips page decides without drawing: the one base every
// tip amount is taken of, the tiles' amounts, the totals and the tip a
// card payment charges.
namespace KioskTipsRules {

// A preset of this percent is the customer's own tip, typed on the
// calculator.
inline constexpr double kCustomPercent = -1;
// A tip under this is no tip: it shows and charges as 0.
inline constexpr double kLeastTip = 0.1;

// The subtotal, with the taxes when the tip suggestions include them
// ("print_tips_suggestion"). The tiles, the totals, the order's pricing and
// the charged amount all take this one base.
double tipBase(double subtotal, double taxes, bool withTaxes);

// The amount line of a preset's tile: none for the custom preset and for a
// preset that adds nothing; an amount under the least tip shows as 0.
std::optional<double> tileAmount(double percent, double base);

// A tile's title in the customer's language: the no-tip preset (percent 0)
// and the custom one are named by the kiosk's own words, as the checkout
// names them; any other preset by its name from the back office.
// `words` gives the localized texts by key.
QString tileName(const QString& name, double percent, const std::function<QString(const char* key)>& words);

// The tip the customer has chosen so far.
struct KioskTipChoice {
  bool chosen = false;
  bool custom = false;       // the calculator's preset
  double presetPercent = 0;  // of a preset other than the custom one
  bool percentMode = false;  // the calculator's last mode was "%"
  double customValue = 0;    // what the calculator gave: an amount or a percent
};

// The share of the base the choice takes; a typed amount is its own.
double fraction(const KioskTipChoice& choice);
// The tip as the totals show it: the typed amount, else base × fraction.
double shownTip(const KioskTipChoice& choice, double base);
// The tip a card payment charges: 0 until one is chosen and under the least
// tip, else what the totals show.
double chargedTip(const KioskTipChoice& choice, double base);

struct KioskTipTotals {
  double subtotal = 0;
  double taxes = 0;
  double fees = 0;
  double checkoutFee = 0;  // signed
  QString checkoutFeeName;
};
// Subtotal + taxes + fees + checkout fee + the charged tip.
double grandTotal(const KioskTipTotals& totals, const KioskTipChoice& choice, double base);

// The line under the grand total: the subtotal, the taxes and fees when
// there are any, then below the tip and the checkout fee when it is not 0.
// `words` gives the localized "TAXES", "FEE TAXES" and "TIP" by key.
QString totalsLine(const KioskTipTotals& totals, double tip, const std::function<QString(double)>& money,
                   const std::function<QString(const char* key)>& words);

}  // namespace KioskTipsRules
