/*
 * Decides whether a seat tab may be removed: each refusal shows its own alert and ends the task,
 * and a seat that passes them all is put to the operator. The removal itself is left to
 * `removeTab`.
 */
#include "domain/order/seat_removal.h"

#include "core/l10n/app_localizations.h"

QCoro::Task<> OrderUtils::removeSeat(SeatRemovalDialogs& dialogs, std::map<int, std::vector<TOrder>> seatMap,
                                     OrderType origin, std::vector<TOrderPriceType> payments, int tabIndex,
                                     QStringList seatLabels, std::function<void(int tabIndex)> removeTab) {
  const AppLocalizations& texts = AppLocalizations::instance();
  // The range test keeps at() within the list; an index outside it counts as not shared.
  const bool shared = tabIndex >= 0 && tabIndex < seatLabels.size() &&
                      seatLabels.at(tabIndex) == QStringLiteral("center");
  if (shared || seatLabels.size() <= 1) {
    dialogs.showErrorAlert(QString(), texts.text(u"orderOrderScreenActionsRemoveAllSeats"));
    co_return;
  }
  if (!payments.empty()) {
    dialogs.showErrorAlert(QString(), texts.text(u"orderOrderScreenActionsRemoveOrder"));
    co_return;
  }
  if (origin != OrderType::remote) {
    // A tab missing from the map counts as empty.
    const auto tab = seatMap.find(tabIndex);
    if (tab != seatMap.end() && !tab->second.empty()) {
      dialogs.showErrorAlert(texts.text(u"orderOrderScreenActionsRemoveSeatAlert"),
                             texts.text(u"orderOrderScreenActionsRemoveSeatMessage"));
      co_return;
    }
  }
  const QString question = texts.text(u"orderRemoveSeatTitle");
  const QString accept = texts.text(u"dialogButtonAccept");
  const QString deny = texts.text(u"dialogButtonDeny");
  // `dialogs` is held by reference across this wait and must outlive the task; the other
  // parameters are copies.
  const bool accepted = co_await dialogs.confirm(question, accept, deny);
  if (accepted) removeTab(tabIndex);
}
