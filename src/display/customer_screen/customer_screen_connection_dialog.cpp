/*
 * Builds the rows of the workplace chooser and reports the saved row's id through a callback. Row
 * 0 is the "-1" entry, so the workplace at index n of the input sits at row n + 1, and chosen_
 * indexes that same list throughout.
 */
#include "display/customer_screen/customer_screen_connection_dialog.h"

#include "core/l10n/app_localizations.h"

CustomerScreenConnectionDialog::CustomerScreenConnectionDialog(
    QString title, const QString& currentPos, const std::vector<CustomerScreenWorkplaceModel>& workplaces,
    std::function<void(QString wpid)> onSelected, QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), onSelected_(std::move(onSelected)) {
  std::vector<CustomerScreenWorkplaceRow> rows{
      {QStringLiteral("-1"),
       AppLocalizations::instance().format(QStringLiteral("customerScreenRemoveConnection"), {})}};
  for (const CustomerScreenWorkplaceModel& w : workplaces) rows.push_back({w.workplaceId, w.workplaceName});
  // An id that matches no row leaves chosen_ at -1, so save() does nothing until choose() picks a
  // row.
  if (!currentPos.isEmpty()) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].workplaceId == currentPos) chosen_ = static_cast<int>(i);
    }
  }
  workplaces_.updateRecords(std::move(rows));
}

QUrl CustomerScreenConnectionDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/CustomerScreen/CustomerScreenConnectionView.qml"));
}

void CustomerScreenConnectionDialog::choose(int row) {
  if (row < 0 || row >= static_cast<int>(workplaces_.records().size()) || row == chosen_) return;
  chosen_ = row;
  emit chosenChanged();
}

void CustomerScreenConnectionDialog::save() {
  // The isOpen() test keeps a second press from reporting the choice again once the dialog has
  // closed.
  if (chosen_ < 0 || !isOpen()) return;
  const QString wpid = workplaces_.records()[static_cast<std::size_t>(chosen_)].workplaceId;
  if (onSelected_) onSelected_(wpid);
  close();
}
