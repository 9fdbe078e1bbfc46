/*
 * Shows the dashboard's sales figures and runs the sheet that sets their period. show() rebuilds
 * the chip, the totals and the grid from each bloc state. The sheet keeps texts of its own, filled
 * by openSheet() and left alone by show(). A chosen period goes to the bloc at once, but apply()
 * is what asks for the figures again.
 */
#include "display/reports/dashboard/dashboard_controller.h"

#include <QLocale>
#include <QTime>

#include <cmath>

#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "domain/reports/dashboard_bloc.h"

namespace {

// The grid's figures that are money; the others are counts.
bool isMoneyFigure(const QString& label) {
  // Labels are matched character by character. A figure whose label is not listed keeps its value
  // as it came, without currency mark or rounding.
  static const QStringList money{QStringLiteral("Avg/geust"), QStringLiteral("Avg/order"), QStringLiteral("Gratuity"),
                                 QStringLiteral("Taxes"),     QStringLiteral("Discounts"), QStringLiteral("Tips")};
  return money.contains(label);
}

QString dashboardMoney(const QString& mark, const QString& amount) {
  return mark + QLatin1Char(' ') + DashboardTexts::roundedUp(amount);
}

// The sheet's fields: the day, then hours and minutes.
QString sheetDateTime(const QDateTime& at) { return QLocale::c().toString(at, QStringLiteral("MMM d, yyyy HH:mm")); }

QString periodLabel(DataPeriodFilter filter) {
  return AppLocalizations::instance().text(QString::fromLatin1(DataPeriodFilters::labelKey(filter)));
}

}  // namespace

QString DashboardTexts::filterChipText(const QDateTime& from, const QDateTime& to, const QDateTime& now) {
  // Measured in elapsed seconds from the start; the end is not looked at. At 15:00, midnight today
  // is 54000 seconds back, under 86400, and reads as today; midnight yesterday is 140400 back and
  // gives the range.
  if (from.secsTo(now) < 24 * 60 * 60) return AppLocalizations::instance().text(u"dashboardToday");
  const QString pattern = QStringLiteral("dd MMM yyyy");
  return AppLocalizations::instance().format(
      u"dashboardRange",
      {{QStringLiteral("from"), QLocale::c().toString(from, pattern)}, {QStringLiteral("to"), QLocale::c().toString(to, pattern)}});
}

QString DashboardTexts::roundedUp(const QString& amount) {
  bool ok = false;
  const double value = amount.toDouble(&ok);
  // Rounds toward the larger number and keeps one decimal: "12.1" becomes "13.0" and "-2.5"
  // becomes "-2.0". Text that is not a finite number becomes "0.0".
  const double up = ok && std::isfinite(value) ? std::ceil(value) : 0.0;
  // A negative amount rounded up to zero shows no minus.
  return QString::number(up == 0 ? 0.0 : up, 'f', 1);
}

std::vector<DashboardFigureRow> DashboardTexts::figureRows(const DashboardParams& params, const QString& currencyMark) {
  std::vector<DashboardFigureRow> rows;
  for (const auto& [label, value] : params.params())
    rows.push_back({label, isMoneyFigure(label) ? dashboardMoney(currencyMark, value) : value});
  return rows;
}

DashboardController::DashboardController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  subscription_ = services_.bloc->onState([this](const DashboardState& state) { show(state); });
  // Taken once, so both ends of the first range lie on the same day.
  const QDate today = now().date();
  services_.bloc->add(DashboardLoadParams{QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59))});
  services_.bloc->add(DashboardLoadSettings{});
  // Fills the fields from the present state at once, without waiting for the next one.
  show(services_.bloc->state());
}

QDateTime DashboardController::now() const {
  return services_.clock ? services_.clock->now() : Clock::instance().now();
}

QStringList DashboardController::periodLabels() const {
  QStringList labels;
  for (DataPeriodFilter filter : DataPeriodFilters::all()) labels << periodLabel(filter);
  return labels;
}

void DashboardController::show(const DashboardState& state) {
  if (state.status == DashboardStateStatus::error && services_.showError && state.error)
    services_.showError(*state.error);
  ready_ = state.status == DashboardStateStatus::success;
  chipText_ = DashboardTexts::filterChipText(state.from, state.to, now());
  const QString mark = services_.currencyMark ? services_.currencyMark() : QString();
  // The figures depend on whether the state carries any, not on its status, so a state that is not
  // a success but has figures still shows them, with ready_ false.
  hasFigures_ = state.dashboardParams.has_value();
  if (hasFigures_) {
    netSales_ = dashboardMoney(mark, state.dashboardParams->totalNetSales);
    revenue_ = dashboardMoney(mark, state.dashboardParams->totalRevenue);
    figures_.setRecords(DashboardTexts::figureRows(*state.dashboardParams, mark));
  } else {
    netSales_ = revenue_ = QStringLiteral("0");
    figures_.setRecords({});
  }
  const auto& all = DataPeriodFilters::all();
  // The position in the list of all periods, counted from 0. A filter not in the list gives the
  // list's size, one past the last choice.
  chosenPeriod_ = int(std::find(all.begin(), all.end(), state.periodFilter) - all.begin());
  emit changed();
}

void DashboardController::openSheet() {
  const DashboardState& state = services_.bloc->state();
  // Taken when the sheet opens; a state that arrives while it is open does not change these texts.
  fromText_ = sheetDateTime(state.from);
  toText_ = sheetDateTime(state.to);
  // The field starts on the first period whatever is chosen; the choices
  // mark the chosen one.
  periodText_ = periodLabel(DataPeriodFilter::hourly);
  choicesShown_ = false;
  sheetOpen_ = true;
  emit sheetChanged();
}

void DashboardController::showChoices() {
  if (!sheetOpen_) return;
  choicesShown_ = true;
  emit sheetChanged();
}

void DashboardController::choosePeriod(int index) {
  const auto& all = DataPeriodFilters::all();
  // The index comes from outside, so it is checked before it is used; with four periods, 0 to 3
  // would pass. A choice that arrives after the sheet has closed is ignored.
  if (!sheetOpen_ || index < 0 || index >= int(all.size())) return;
  // Sent right away, so closing the sheet without apply() does not take the choice back.
  services_.bloc->add(DashboardDataPeriodFilterChange{all[std::size_t(index)]});
  periodText_ = periodLabel(all[std::size_t(index)]);
  choicesShown_ = false;
  emit sheetChanged();
}

void DashboardController::apply() {
  if (!sheetOpen_) return;
  closeSheet();
  // Carries no dates, unlike the load in the constructor.
  services_.bloc->add(DashboardLoadParams{});
}

// Only hides the sheet and its choices; nothing is sent to the bloc.
void DashboardController::closeSheet() {
  sheetOpen_ = false;
  choicesShown_ = false;
  emit sheetChanged();
}
