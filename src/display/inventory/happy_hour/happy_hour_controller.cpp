/*
 * Backs two pages: a list filled with fixed entries, and a form whose values live in the fields of
 * a form model. The form's methods hold no copies of those values; they read and write the fields
 * by key, so the keys declared in happyHourFields have to match the ones looked up later. The day
 * switches and their "Apply to all" switch are kept in step here, whichever of the two is set.
 * Navigation goes through services that may be missing, in which case the call does nothing.
 */
#include "display/inventory/happy_hour/happy_hour_controller.h"

#include <QLocale>
#include <QTime>

#include <iterator>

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
  // A number that is neither of the two sheets closes whatever is open, and asking for the sheet
  // already shown sends no signal.
  const int next = sheet == FilterSheet || sheet == FieldsSheet ? sheet : NoSheet;
  if (next == sheet_) return;
  sheet_ = next;
  emit sheetChanged();
}

namespace {

// The day grid's fields in its order; the last is "Apply to all".
const QString kDayFields[AddHappyHourController::kDays + 1] = {
    QStringLiteral("monday"), QStringLiteral("tuesday"),  QStringLiteral("wednesday"), QStringLiteral("thursday"),
    QStringLiteral("friday"), QStringLiteral("saturday"), QStringLiteral("sunday"),    QStringLiteral("all_days")};
// Runs parallel to kDayFields: the same index must mean the same switch in both, with index 7 for
// "Apply to all".
const char16_t* const kDayLabels[AddHappyHourController::kDays + 1] = {
    u"dashboardMonday", u"dashboardTuesday",  u"dashboardWednesday", u"dashboardThursday",
    u"dashboardFriday", u"dashboardSaturday", u"dashboardSunday",    u"inventoryHappyHourApplyToAll"};
const QString kWorkplaceFields[] = {QStringLiteral("workplace_1"), QStringLiteral("workplace_2")};

std::vector<FormFieldSpec> happyHourFields() {
  using Kind = FormField::Kind;
  std::vector<FormFieldSpec> specs{
      {.key = QStringLiteral("name"), .kind = Kind::Text, .labelKey = QStringLiteral("inventoryName")},
      // Written by the time picker only.
      {.key = QStringLiteral("start_time"), .labelKey = QStringLiteral("venueStartTime"), .readOnly = true},
      {.key = QStringLiteral("end_time"), .labelKey = QStringLiteral("venueEndTime"), .readOnly = true},
  };
  // The bound is inclusive so that the eighth switch, at index kDays, gets its field as well.
  for (int i = 0; i <= AddHappyHourController::kDays; ++i)
    specs.push_back({.key = kDayFields[i], .kind = Kind::Flag, .labelKey = QString::fromUtf16(kDayLabels[i])});
  // The label takes the workplace's number.
  for (const QString& key : kWorkplaceFields)
    specs.push_back({.key = key, .kind = Kind::Flag, .labelKey = QStringLiteral("inventoryHappyHourWorkplace")});
  return specs;
}

}  // namespace

AddHappyHourController::AddHappyHourController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), form_(happyHourFields()) {
  form_.load(Json::object());
}

QStringList AddHappyHourController::dayKeys() const {
  return QStringList(std::begin(kDayFields), std::end(kDayFields));
}

QStringList AddHappyHourController::workplaceKeys() const {
  return QStringList(std::begin(kWorkplaceFields), std::end(kWorkplaceFields));
}

QString AddHappyHourController::name() const { return form_.field(QStringLiteral("name"))->text(); }

void AddHappyHourController::setName(const QString& name) { form_.field(QStringLiteral("name"))->setText(name); }

QString AddHappyHourController::startTime() const { return form_.field(QStringLiteral("start_time"))->text(); }

QString AddHappyHourController::endTime() const { return form_.field(QStringLiteral("end_time"))->text(); }

// Only 0 to 6 are days: index 7 answers false here even when "Apply to all" is on, and allDays
// reads that switch.
bool AddHappyHourController::day(int index) const {
  return index >= 0 && index < kDays && form_.field(kDayFields[index])->checked();
}

bool AddHappyHourController::allDays() const { return form_.field(kDayFields[kDays])->checked(); }

void AddHappyHourController::setDay(int index, bool on) {
  if (index == kDays) {
    setAllDays(on);
    return;
  }
  if (index < 0 || index > kDays) return;
  // Index 7 has already gone to setAllDays, so this writes a single day.
  form_.field(kDayFields[index])->setChecked(on);
  // "Apply to all" is worked out again from all seven days after each change. With Monday to
  // Saturday on, switching Sunday on turns it on too; switching Wednesday off afterwards clears it
  // and leaves the other six days on.
  bool all = true;
  for (int i = 0; i < kDays; ++i) all = all && day(i);
  form_.field(kDayFields[kDays])->setChecked(all);
}

void AddHappyHourController::setAllDays(bool on) {
  // Covers all eight fields, "Apply to all" included, and writes them directly, so the recount in
  // setDay is not needed.
  for (const QString& key : kDayFields) form_.field(key)->setChecked(on);
}

void AddHappyHourController::setWorkplace(int index, bool on) {
  // The valid indexes are 0 and 1; others are ignored.
  if (index < 0 || index >= static_cast<int>(std::size(kWorkplaceFields))) return;
  form_.field(kWorkplaceFields[index])->setChecked(on);
}

void AddHappyHourController::toggleItems() {
  itemsExpanded_ = !itemsExpanded_;
  emit itemsChanged();
}

void AddHappyHourController::pickTime(bool start, int hour, int minute) {
  const QTime time(hour, minute);
  // Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 is dropped and the field keeps its
  // earlier text.
  if (!time.isValid()) return;
  // The locale of the interface language, as the rest of the screen speaks.
  const QString language = AppLocalizations::instance().language();
  // With no interface language set, the application's default locale decides the form.
  const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
  // The field holds this text and not a time value: 17:30 is kept as "17:30" in German but in
  // twelve-hour form in American English. Whoever reads startTime or endTime gets the wording of
  // the language at the time of the pick.
  const QString text = locale.toString(time, QLocale::ShortFormat);
  form_.field(start ? QStringLiteral("start_time") : QStringLiteral("end_time"))->setText(text);
}

void AddHappyHourController::addItems() {
  if (!services_.navigator) return;
  ItemSelectionRouteArgs args;
  args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddItems");
  // The selection page is always given an empty selection, in line with the item count of zero.
  args.selectedItems = Json::array();
  // The form keeps no items yet: the pick is dropped.
  args.onApply = [](const Json&) {};
  services_.navigator->push(std::move(args));
}

void AddHappyHourController::back() {
  if (services_.navigator) services_.navigator->pop();
}
