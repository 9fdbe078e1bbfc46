#include "display/venue/menu_rotation/schedule_picker_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/menu_rotation/menu_rotation_support.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"

namespace {

QString pickerMoment(const QString& pattern, const QString& stored, const QString& storedPattern) {
  const QDateTime moment = QDateTime::fromString(stored, storedPattern);
  // A stored value of another form is shown as it stands.
  if (!moment.isValid()) return stored;
  return IcuDateFormat(pattern, AppLocalizations::instance().language()).format(moment);
}

QStringList localizedDays(const char* const keys[7]) {
  QStringList names;
  for (int i = 0; i < 7; ++i) names << AppLocalizations::instance().text(QString::fromLatin1(keys[i]));
  return names;
}

}  // namespace

SchedulePickerController::SchedulePickerController(SchedulePickerServices services, std::vector<STimePrice> selected,
                                                   std::function<void(const std::vector<STimePrice>&)> onApply,
                                                   QObject* parent)
    : QObject(parent), s_(std::move(services)), selection_(std::move(selected)), onApply_(std::move(onApply)) {
  if (s_.draft && *s_.draft) {
    selection_ = ScheduleSelection(std::move(**s_.draft));
    s_.draft->reset();
  }
  binding_ = std::make_unique<RecordListBinding<STimePrice, SchedulePickerRow>>(
      s_.list, [this](const STimePrice& schedule) {
        SchedulePickerRow row = rowOf(schedule, s_.dateFormat, s_.timeFormat);
        row.ticked = selection_.isTicked(schedule);
        return row;
      });
  connect(binding_.get(), &RecordListController::adding, this, &SchedulePickerController::addSchedule);
  following_ = s_.list->onState([this](const ScheduleSelectionState&) { emit ticksChanged(); });
  connect(s_.writes.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  // The list outlives the page: it opens with no search, whatever the last one held.
  s_.list->add(ScheduleSelectionListSearchEvent{QString()});
  reload();
}

SchedulePickerController::~SchedulePickerController() {
  following_.cancel();
  if (childOpen_ && s_.draft) *s_.draft = selection_.chosen();
}

SchedulePickerRow SchedulePickerController::rowOf(const STimePrice& schedule, const QString& dateFormat,
                                                  const QString& timeFormat) {
  static const char* const names[7] = {"dashboardMonday",   "dashboardTuesday", "dashboardWednesday", "dashboardThursday",
                                       "dashboardFriday",   "dashboardSaturday", "dashboardSunday"};
  static const char* const shortNames[7] = {"dashboardMo", "dashboardTu", "dashboardWe", "dashboardTh",
                                            "dashboardFr", "dashboardSa", "dashboardSu"};
  const QString time = timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : timeFormat;
  SchedulePickerRow row;
  row.id = schedule.id;
  row.name = schedule.name;
  for (const DaysModel& day : ScheduleDays::week(localizedDays(names), localizedDays(shortNames), &schedule)) {
    row.shortDays << day.shortDay;
    row.activeDays << day.active;
  }
  const QString storedDay = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  const QString storedTime = QStringLiteral("HH:mm:ss");
  row.startDate = pickerMoment(dateFormat, schedule.datebegin, storedDay);
  row.endDate = pickerMoment(dateFormat, schedule.dateend, storedDay);
  row.startTime = pickerMoment(time, schedule.timestart, storedTime);
  row.endTime = pickerMoment(time, schedule.timeend, storedTime);
  return row;
}

void SchedulePickerController::showRows() {
  binding_->reshow();
  emit ticksChanged();
}

void SchedulePickerController::reload() { s_.list->add(ScheduleSelectionListLoadEvent{}); }

const STimePrice* SchedulePickerController::find(const QString& id) const {
  for (const STimePrice& schedule : shown())
    if (schedule.id == id) return &schedule;
  return nullptr;
}

void SchedulePickerController::setSearch(const QString& text) {
  if (text == search()) return;
  s_.list->add(ScheduleSelectionListSearchEvent{text});
}

void SchedulePickerController::tick(const QString& id, bool on) {
  const STimePrice* schedule = find(id);
  if (!schedule) return;
  selection_.setTicked(*schedule, on);
  showRows();
}

void SchedulePickerController::tickAll(bool on) {
  selection_.setAllTicked(shown(), on);
  showRows();
}

void SchedulePickerController::addSchedule() {
  QPointer<SchedulePickerController> self(this);
  spawnGuarded(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->openEditor(AddScheduleRouteArgs{});
      },
      lcDisplayVenue(), QStringLiteral("ScheduleSelectionScreen"), QStringLiteral("addSchedule"));
}

void SchedulePickerController::edit(const QString& id) {
  const STimePrice* schedule = find(id);
  if (!schedule) return;
  AddScheduleRouteArgs args;
  args.schedule = *schedule;
  QPointer<SchedulePickerController> self(this);
  spawnGuarded(
      [self, args]() -> QCoro::Task<> {
        if (self) co_await self->openEditor(args);
      },
      lcDisplayVenue(), QStringLiteral("InventoryScheduleListItem"), QStringLiteral("edit"));
}

QCoro::Task<> SchedulePickerController::openEditor(AddScheduleRouteArgs args) {
  QPointer<SchedulePickerController> self(this);
  Navigator* navigator = s_.navigator;
  if (!navigator) co_return;
  childOpen_ = true;
  const bool opened = co_await navigator->open(PageRouteInfo(routeTo(std::move(args))));
  if (!opened) co_return;
  co_await navigator->closed(QString::fromLatin1(AddScheduleRouteArgs::kRoute));
  if (!self) co_return;
  self->childOpen_ = false;
  self->reload();
}

void SchedulePickerController::remove(const QString& id) {
  if (removing_ || !find(id)) return;
  QPointer<SchedulePickerController> self(this);
  askMenuRotation(s_.dialogs, QStringLiteral("venueConfirmDeleteSchedule"), [self, id] {
    spawnGuarded(
        [self, id]() -> QCoro::Task<> {
          if (self) co_await self->removeConfirmed(id);
        },
        lcDisplayVenue(), QStringLiteral("ScheduleSelectionScreen"), QStringLiteral("delete"));
  });
}

QCoro::Task<> SchedulePickerController::removeConfirmed(QString id) {
  QPointer<SchedulePickerController> self(this);
  std::shared_ptr<AddUpdateScheduleBloc> writes = s_.writes;
  std::shared_ptr<int> emitted = emitted_;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  removing_ = true;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  if (!self) co_return;
  if (!granted) {
    removing_ = false;
    if (s_.snack) s_.snack(AppLocalizations::instance().text(u"venueAccessRefused"));
    co_return;
  }
  const AddUpdateScheduleState after =
      co_await answerTo(writes, emitted, DeleteScheduleEvent{id}, [](AddUpdateScheduleStatus status) {
        return status == AddUpdateScheduleStatus::deleted || status == AddUpdateScheduleStatus::failed;
      });
  if (!self) co_return;
  removing_ = false;
  if (after.status == AddUpdateScheduleStatus::failed) {
    if (s_.snack) s_.snack(after.error);
    co_return;
  }
  reload();
}

void SchedulePickerController::apply() {
  if (onApply_) onApply_(selection_.chosen());
  if (s_.navigator) s_.navigator->pop();
}

void SchedulePickerController::back() {
  if (s_.navigator) s_.navigator->pop();
}
