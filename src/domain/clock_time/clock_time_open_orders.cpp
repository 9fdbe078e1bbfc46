/*
 * Turns a pair of order counts into a refusal with its message and type, or into nothing when the
 * action may go on.
 */
#include "domain/clock_time/clock_time_open_orders.h"

#include "core/l10n/app_localizations.h"

std::optional<ClockTimeOpenOrders> ClockTimeOpenOrders::fromCounts(const std::vector<int>& counts) {
  if (counts.size() < 2) return std::nullopt;
  return ClockTimeOpenOrders{counts[0], counts[1]};
}

std::optional<ClockTimeOpenOrders::Refusal> ClockTimeOpenOrders::refusal(bool tipsInUse,
                                                                         bool clockOut) const {
  const bool unpaid = open >= 1;
  const bool untipped = nonTipped > 0 && tipsInUse;
  if (!unpaid && !untipped) return std::nullopt;
  const AppLocalizations& l10n = AppLocalizations::instance();
  QString message = l10n.text(u"clockTimeContentOpenOrdersYouHave");
  if (unpaid) message += u' ' + QString::number(open) + u' ' + l10n.text(u"clockTimeContentOpenOrdersUnpaid");
  if (unpaid && untipped) message += u' ' + l10n.text(u"clockTimeContentOpenOrdersAnd");
  if (untipped)
    message += u' ' + QString::number(nonTipped) + u' ' + l10n.text(u"clockTimeContentOpenOrdersPaid");
  // Past the early return, no unpaid order means that untipped ones stand, so here tips alone hold
  // off the clock out.
  const bool tipsOnly = clockOut && !unpaid;
  message += u' ' + l10n.text(tipsOnly ? u"clockTimeContentOpenOrdersWithTipsCloseAll"
                                       : u"clockTimeContentOpenOrdersCloseAll");
  // Open orders outrank missing tips: with 2 open, 3 non-tipped and tips in use, the message names
  // both counts but the type is openOrdersUnpaid.
  return Refusal{message, unpaid ? ClockTimeErrorType::openOrdersUnpaid : ClockTimeErrorType::openOrdersPaid};
}
