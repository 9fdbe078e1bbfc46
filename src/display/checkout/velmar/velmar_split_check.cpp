/*
 * Offers the ways to split a check, turns the chosen one into an event or a request for a count,
 * and builds the cards of the resulting split checks. The same guest test governs both offering
 * the guest split and acting on it. A count is edited as text, capped after each digit and capped
 * again on confirmation. Nothing is stored here: every function works from the state or text
 * passed in.
 */
#include "display/checkout/velmar/velmar_split_check.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

constexpr int kVelmarSplitMost = 20;

// Needs an order reference, an order that is not a quick order, and at least two guests.
bool velmarSplitByGuests(const NewOrderCheckoutState& state) {
  if (!state.aOrderReference) return false;
  const DOrder& header = state.aOrderReference->dOrder;
  return header.order_type != DOrderType::quickOrder && header.guestcount >= 2;
}

}  // namespace

namespace VelmarSplitCheck {

QString localize(SplitVariant variant) {
  AppLocalizations& texts = AppLocalizations::instance();
  switch (variant) {
    case SplitVariant::guests:
      return texts.text(u"orderOrderCheckoutScreenActionsPayByGuests");
    case SplitVariant::count:
      return texts.text(u"orderOrderCheckoutScreenActionsPayByCount");
    case SplitVariant::items:
      return texts.text(u"orderOrderCheckoutScreenActionsPayByItems");
    case SplitVariant::category:
      return texts.text(u"orderOrderCheckoutScreenActionsPayByCategory");
    case SplitVariant::bill:
      return texts.text(u"orderOrderCheckoutScreenButtonsEntireCheck");
  }
  return QString();
}

std::vector<Choice> choices(const NewOrderCheckoutState& state) {
  std::vector<Choice> list;
  for (const SplitVariant variant :
       {SplitVariant::bill, SplitVariant::guests, SplitVariant::count, SplitVariant::items, SplitVariant::category}) {
    Choice choice;
    choice.variant = variant;
    choice.label = localize(variant);
    // Items and category are listed but stay disabled, and next() returns an empty step for them.
    choice.enabled = variant == SplitVariant::bill || variant == SplitVariant::count ||
                     (variant == SplitVariant::guests && velmarSplitByGuests(state));
    list.push_back(std::move(choice));
  }
  return list;
}

// The first split check decides for all of them: "Seat" means split by guests, any other type
// split by count.
SplitVariant current(const NewOrderCheckoutState& state) {
  if (state.splitChecks.empty()) return SplitVariant::bill;
  const bool bySeat = state.splitChecks.at(0).splitType == QLatin1String("Seat");
  return bySeat ? SplitVariant::guests : SplitVariant::count;
}

Next next(std::optional<SplitVariant> chosen, const NewOrderCheckoutState& state) {
  Next step;
  if (!chosen) return step;
  switch (*chosen) {
    case SplitVariant::bill:
      // A count of 0 stands for the entire check, that is, no split.
      step.event = SplitCheckEvent{0};
      return step;
    case SplitVariant::guests:
      // Only offered when it can be chosen; a stale choice does nothing.
      if (!velmarSplitByGuests(state)) return step;
      step.event = SplitCheckBySeatEvent{state.dOrder ? static_cast<int>(state.dOrder->guestcount) : 0};
      return step;
    case SplitVariant::count:
      step.asksCount = true;
      return step;
    case SplitVariant::items:
    case SplitVariant::category:
      return step;
  }
  return step;
}

// Empty text stays empty so the field can be cleared, and a value below the cap keeps its text as
// typed.
QString capCount(const QString& text) {
  if (text.isEmpty()) return text;
  bool ok = false;
  // Read as 64 bits, so that fairly long digit runs still parse and reach the comparison.
  const qlonglong count = text.toLongLong(&ok);
  // A run of digits too long to read is above the cap as well.
  if (!ok || count >= kVelmarSplitMost) return QString::number(kVelmarSplitMost);
  return text;
}

QString countKey(const QString& text, CalculatorButtonAction key, int digit) {
  switch (key) {
    case CalculatorButtonAction::number:
      // The digit is appended before capping: "1" then 9 gives "19", while "2" then 5 would be 25
      // and becomes "20".
      return capCount(text + QString::number(digit));
    case CalculatorButtonAction::deleteAll:
      return QString();
    case CalculatorButtonAction::delete_:
      return text.isEmpty() ? text : text.chopped(1);
    // A count is whole, so the decimal key leaves the text alone.
    case CalculatorButtonAction::decimal:
      return text;
  }
  return text;
}

// No event comes from empty text. The cap is applied again because the text may not have come
// through countKey().
std::optional<SplitCheckEvent> confirmCount(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const int count = capCount(text).toInt(&ok);
  if (!ok) return std::nullopt;
  return SplitCheckEvent{count};
}

std::vector<VelmarSplitCardRow> cards(const NewOrderCheckoutState& state) {
  std::vector<VelmarSplitCardRow> list;
  int index = 0;
  for (const auto& [name, check] : state.splitChecks) {
    VelmarSplitCardRow card;
    // A seat check's name holds both its own number and the highest one, and the title is put
    // together from the two; other checks show their name unchanged.
    if (check.splitType == QLatin1String("Seat")) {
      card.title = AppLocalizations::instance().format(
          u"velmarCheckoutGuestOf",
          {{QStringLiteral("current"), NewOrderCheckoutBlocInterface::extractCurrentNumber(name)},
           {QStringLiteral("count"), QString::number(NewOrderCheckoutBlocInterface::extractMaxNumber(name))}});
    } else {
      card.title = name;
    }
    // activeSplitCheck is a position in the iteration order of splitChecks, so index has to
    // advance once per check.
    card.active = index == state.activeSplitCheck;
    // Rounding comes first, so a remainder too small to show as money still counts as paid.
    card.paid = DecimalExtension::correct(check.remaining) <= 0;
    // A paid check shows what its payments took, which for cash is below the
    // card figure the split worked out for it.
    card.amountText = DecimalExtension::correctWithMark(card.paid ? check.paid : check.remaining);
    list.push_back(std::move(card));
    ++index;
  }
  return list;
}

}  // namespace VelmarSplitCheck
