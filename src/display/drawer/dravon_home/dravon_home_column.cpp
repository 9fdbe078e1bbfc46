/*
 * Builds the texts of the home's right column and decides which of its parts show, from plain
 * values and the clock-time state. The functions keep no state, and absent, blank or unreadable
 * input leads to an empty piece or a zero instead of an error.
 */
#include "display/drawer/dravon_home/dravon_home_column.h"

#include <QStringList>

#include "core/l10n/app_localizations.h"
#include "domain/clock_time/clock_time_state.h"

namespace {

// A part made of blanks only becomes empty, so it counts as not set.
QString dravonPart(const std::optional<QString>& part) {
  return part ? part->trimmed() : QString();
}

// " 3.5 " gives 3.5, while "3%" is not a number as a whole and gives 0.
double dravonPercent(const std::optional<QString>& text) {
  if (!text) return 0;
  bool ok = false;
  const double value = text->trimmed().toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace

namespace DravonHomeColumn {

// Building "A", street "B" and unit "4" give "A B , #4".
QString addressLine1(const AddressParts& parts) {
  const QString building = dravonPart(parts.building);
  const QString street = dravonPart(parts.street);
  const QString unit = dravonPart(parts.unit);
  QString line;
  if (!building.isEmpty()) line += building + QLatin1Char(' ');
  if (!street.isEmpty()) line += street + QLatin1Char(' ');
  if (!unit.isEmpty()) line += QStringLiteral(", #") + unit;
  return line;
}

// City "A" and zip "1" without a state give "A, 1".
QString addressLine2(const AddressParts& parts) {
  const QString city = dravonPart(parts.city);
  const QString state = dravonPart(parts.state);
  const QString zip = dravonPart(parts.zipCode);
  QString line;
  if (!city.isEmpty()) line += city + QStringLiteral(", ");
  if (!state.isEmpty()) line += state + QStringLiteral(", ");
  if (!zip.isEmpty()) line += zip;
  return line;
}

QString versionText(const QString& version, const QString& date) {
  return AppLocalizations::instance().format(
      u"dravonHomeVersion", {{QStringLiteral("version"), version}, {QStringLiteral("date"), date}});
}

bool cashDiscountShown(const std::optional<QString>& cashDiscountPercent,
                       const std::optional<QString>& increasePricePercent) {
  return dravonPercent(cashDiscountPercent) > 0 && dravonPercent(increasePricePercent) > 0;
}

QString welcomeTime(const QString& period) {
  // The separator includes its blanks: "09:00 - 17:00" gives "09:00". A period without it is
  // returned whole, trimmed.
  const qsizetype cut = period.indexOf(QStringLiteral(" - "));
  return (cut < 0 ? period : period.left(cut)).trimmed();
}

bool welcomeDue(const ClockTimeState& state) {
  // The check for rows also protects the caller, which reads the first row once this is true.
  return state.status == ClockTimeBlocStatus::clockedIn && !state.clockTimeData.empty();
}

QString clockedInName(const ClockTimeState& state) {
  for (const SEmployee& e : state.employees)
    if (e.id == state.employeeId) return e.fio;
  return {};
}

}  // namespace DravonHomeColumn
