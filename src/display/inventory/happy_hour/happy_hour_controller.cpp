#include "display/inventory/happy_hour/happy_hour_controller.h"

#include <QLocale>
#include <QTime>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "display/inventory/happy_hour/happy_hour_routes.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"

HappyHourController::HappyHourController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Sample content: the feature has no stored happy hours yet.
  entries_.setRecords({{QStringLiteral("1"), QStringLiteral("20 % FOR PIZZA")},
                       {QStringLiteral("2"), QStringLiteral("DISCOUNT FOR COFFEE")},
                       {QStringLiteral("3"), QStringLiteral("LATE NIGHT STEAK")}});
}

void HappyHourController::add() {
  if (services_.navigator) services_.navigator->push(AddHappyHourPage{});
}

void HappyHourController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}

void HappyHourController::showSheet(int sheet) {
  const int next = sheet == FilterSheet || sheet == FieldsSheet ? sheet : NoSheet;
  if (next == sheet_) return;
  sheet_ = next;
  emit sheetChanged();
}

AddHappyHourController::AddHappyHourController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  showSwitches();
}

void AddHappyHourController::showSwitches() {
  static const char* const kDayKeys[kDays] = {"dashboardMonday",   "dashboardTuesday", "dashboardWednesday",
                                              "dashboardThursday", "dashboardFriday",  "dashboardSaturday",
                                              "dashboardSunday"};
  std::vector<HappyHourSwitchRow> days;
  for (int i = 0; i < kDays; ++i) days.push_back({QString::fromLatin1(kDayKeys[i]), 0, days_[i]});
  days.push_back({QStringLiteral("inventoryHappyHourApplyToAll"), 0, allDays_});
  dayRows_.updateRecords(std::move(days));
  std::vector<HappyHourSwitchRow> workplaces;
  for (size_t i = 0; i < workplaces_.size(); ++i)
    workplaces.push_back({QStringLiteral("inventoryHappyHourWorkplace"), static_cast<int>(i) + 1, workplaces_[i]});
  workplaceRows_.updateRecords(std::move(workplaces));
  emit switchesChanged();
}

void AddHappyHourController::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  emit textsChanged();
}

void AddHappyHourController::setDay(int index, bool on) {
  if (index == kDays) {
    setAllDays(on);
    return;
  }
  if (index < 0 || index > kDays) return;
  days_[index] = on;
  allDays_ = std::all_of(days_.begin(), days_.end(), [](bool day) { return day; });
  showSwitches();
}

void AddHappyHourController::setAllDays(bool on) {
  allDays_ = on;
  days_.fill(on);
  showSwitches();
}

void AddHappyHourController::setWorkplace(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(workplaces_.size())) return;
  workplaces_[index] = on;
  showSwitches();
}

void AddHappyHourController::toggleItems() {
  itemsExpanded_ = !itemsExpanded_;
  emit itemsChanged();
}

void AddHappyHourController::pickTime(bool start, int hour, int minute) {
  const QTime time(hour, minute);
  if (!time.isValid()) return;
  // The locale of the interface language, as the rest of the screen speaks.
  const QString language = AppLocalizations::instance().language();
  const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
  const QString text = locale.toString(time, QLocale::ShortFormat);
  (start ? startTime_ : endTime_) = text;
  emit textsChanged();
}

void AddHappyHourController::addItems() {
  if (!services_.navigator) return;
  ItemSelectionRouteArgs args;
  args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddItems");
  args.selectedItems = Json::array();
  // The form keeps no items yet: the pick is dropped.
  args.onApply = [](const Json&) {};
  services_.navigator->push(std::move(args));
}

void AddHappyHourController::back() {
  if (services_.navigator) services_.navigator->pop();
}
