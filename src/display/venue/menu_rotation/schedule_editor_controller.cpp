#include "display/venue/menu_rotation/schedule_editor_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/menu_rotation/menu_rotation_support.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"

namespace {

const QString kStoredDay = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kStoredTime = QStringLiteral("HH:mm:ss");

std::optional<QDate> storedDay(const QString& text) {
  const QDateTime moment = QDateTime::fromString(text, kStoredDay);
  if (!moment.isValid()) return std::nullopt;
  return moment.date();
}

std::optional<QTime> storedTime(const QString& text) {
  const QTime time = QTime::fromString(text, kStoredTime);
  if (!time.isValid()) return std::nullopt;
  return time;
}

QString dayColumn(const std::optional<QDate>& day) {
  return day ? QDateTime(*day, QTime(0, 0)).toString(kStoredDay) : QString();
}

QString timeColumn(const std::optional<QTime>& time) { return time ? time->toString(kStoredTime) : QString(); }

}  // namespace

ScheduleEditorController::ScheduleEditorController(ScheduleEditorServices services,
                                                   std::optional<STimePrice> schedule, QObject* parent)
    : QObject(parent), s_(std::move(services)), opened_(std::move(schedule)) {
  today_ = (s_.clock ? s_.clock->now() : Clock::instance().now()).date();
  week_ = ScheduleDays::editorWeek(opened_ ? &*opened_ : nullptr);
  if (opened_) {
    fields_.name = opened_->name;
    fields_.startDate = storedDay(opened_->datebegin);
    fields_.endDate = storedDay(opened_->dateend);
    fields_.startTime = storedTime(opened_->timestart);
    fields_.endTime = storedTime(opened_->timeend);
  }
  showDays();
  following_ = s_.machine->onState([this](const AddUpdateScheduleState& state) { follow(state); });
  connect(s_.machine.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  FormMachine<AddUpdateScheduleBloc>::Ends ends;
  ends.pending = [](const AddUpdateScheduleState& state) {
    return state.status == AddUpdateScheduleStatus::loading || state.status == AddUpdateScheduleStatus::loaded;
  };
  ends.stored = [](const AddUpdateScheduleState& state) {
    return state.status == AddUpdateScheduleStatus::addedUpdated || state.status == AddUpdateScheduleStatus::deleted;
  };
  writes_ = std::make_unique<FormMachine<AddUpdateScheduleBloc>>(s_.machine, std::move(ends));
  loadSentAt_ = *emitted_;
  s_.machine->add(LoadScheduleInfoEvent{opened_ ? std::optional<QString>(opened_->id) : std::nullopt});
}

ScheduleEditorController::~ScheduleEditorController() { following_.cancel(); }

QString ScheduleEditorController::titleKey() const {
  return opened_ ? QStringLiteral("venueEditSchedule") : QStringLiteral("venueAddSchedule");
}

QString ScheduleEditorController::timeFormat() const {
  return s_.timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : s_.timeFormat;
}

QString ScheduleEditorController::dateText(const std::optional<QDate>& day) const {
  if (!day) return QString();
  return IcuDateFormat(s_.dateFormat, AppLocalizations::instance().language()).format(QDateTime(*day, QTime(12, 0)));
}

QString ScheduleEditorController::timeText(const std::optional<QTime>& time) const {
  if (!time) return QString();
  return IcuDateFormat(timeFormat(), AppLocalizations::instance().language()).format(QDateTime(today_, *time));
}

QString ScheduleEditorController::startDateText() const { return dateText(fields_.startDate); }
QString ScheduleEditorController::endDateText() const { return dateText(fields_.endDate); }
QString ScheduleEditorController::startTimeText() const { return timeText(fields_.startTime); }
QString ScheduleEditorController::endTimeText() const { return timeText(fields_.endTime); }

QDateTime ScheduleEditorController::startDate() const {
  return QDateTime(std::max(fields_.startDate.value_or(today_), today_), QTime(0, 0));
}

QDateTime ScheduleEditorController::endDate() const {
  const QDate end = fields_.endDate.value_or(startDate().date());
  return QDateTime(std::max(end, startDate().date()), QTime(23, 59, 59));
}

QDateTime ScheduleEditorController::startTime() const {
  const QTime now = (s_.clock ? s_.clock->now() : Clock::instance().now()).time();
  return QDateTime(today_, fields_.startTime.value_or(QTime(now.hour(), now.minute())));
}

QDateTime ScheduleEditorController::endTime() const {
  return fields_.endTime ? QDateTime(today_, *fields_.endTime) : startTime();
}

QString ScheduleEditorController::shownError(const QString& field) const {
  if (!triedSave_ && !touched_.contains(field)) return QString();
  const QMap<QString, QString> failing = ScheduleForm::errors(fields_);
  const auto found = failing.find(field);
  return found == failing.end() ? QString() : AppLocalizations::instance().text(*found);
}

void ScheduleEditorController::setName(const QString& name) {
  if (name == fields_.name && touched_.contains(QStringLiteral("name"))) return;
  fields_.name = name;
  touched_.insert(QStringLiteral("name"));
  emit fieldsChanged();
}

void ScheduleEditorController::pickDates(const QDateTime& from, const QDateTime& to) {
  if (!from.isValid() || !to.isValid()) return;
  const QDate first = from.date();
  const QDate last = to.date();
  if (first < today_ || last > lastDay().date()) return;
  fields_.startDate = first;
  fields_.endDate = last;
  touched_ << QStringLiteral("startDate") << QStringLiteral("endDate");
  emit fieldsChanged();
}

void ScheduleEditorController::pickTimes(const QDateTime& from, const QDateTime& to) {
  if (!from.isValid() || !to.isValid()) return;
  // Whole minutes, as the pickers offer them; an end before the start is a
  // window across midnight.
  fields_.startTime = QTime(from.time().hour(), from.time().minute());
  fields_.endTime = QTime(to.time().hour(), to.time().minute());
  touched_ << QStringLiteral("startTime") << QStringLiteral("endTime");
  emit fieldsChanged();
}

void ScheduleEditorController::setAllDay(bool on) {
  if (on == fields_.allDay) return;
  fields_.allDay = on;
  // Turning it off keeps the whole day until other times are picked.
  if (on) {
    fields_.startTime = QTime(0, 0);
    fields_.endTime = QTime(23, 59);
  }
  emit fieldsChanged();
}

void ScheduleEditorController::toggleDay(int index) {
  if (index < 0 || index >= static_cast<int>(week_.size())) return;
  week_[static_cast<std::size_t>(index)].active = !week_[static_cast<std::size_t>(index)].active;
  showDays();
}

void ScheduleEditorController::togglePoint(const QString& id) {
  if (chosen_.contains(id)) {
    chosen_.removeAll(id);
  } else {
    chosen_.append(id);
  }
  showPoints();
}

void ScheduleEditorController::showDays() {
  std::vector<ScheduleDayRow> rows;
  for (const DaysModel& day : week_) rows.push_back({day.day, day.active});
  days_.setRecords(std::move(rows));
}

void ScheduleEditorController::showPoints() {
  std::vector<SchedulePointRow> rows;
  for (const SAutomatedPoint& point : salesPoints_.list) rows.push_back({point.id, point.name, chosen_.contains(point.id)});
  points_.setRecords(std::move(rows));
}

void ScheduleEditorController::setStatus(Status status, QString failure) {
  status_ = status;
  failure_ = std::move(failure);
  emit statusChanged();
}

void ScheduleEditorController::follow(const AddUpdateScheduleState& state) {
  // The machine serves every page: only the answer to this page's load is taken.
  if (loaded_ || *emitted_ <= loadSentAt_ || state.status != AddUpdateScheduleStatus::loaded) return;
  loaded_ = true;
  salesPoints_ = state.points;
  linkedBefore_ = state.linkedIds;
  if (!keepChoice_) chosen_ = state.linkedIds;
  keepChoice_ = false;
  showPoints();
  setStatus(Status::Form);
}

void ScheduleEditorController::save() {
  // A second tap while the first save asks or writes makes no second
  // schedule; nor does one before the links are read.
  if (saving_ || status_ != Status::Form || !loaded_) return;
  triedSave_ = true;
  emit fieldsChanged();
  if (!ScheduleForm::errors(fields_).isEmpty()) return;
  saving_ = true;
  QPointer<ScheduleEditorController> self(this);
  spawnGuarded(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->saveChecked();
      },
      lcDisplayVenue(), QStringLiteral("AddScheduleScreen"), QStringLiteral("save"));
}

QCoro::Task<> ScheduleEditorController::saveChecked() {
  QPointer<ScheduleEditorController> self(this);
  std::shared_ptr<AddUpdateScheduleBloc> bloc = s_.machine;
  AddUpdateScheduleEvent event;
  if (opened_) {
    EditScheduleEvent edit;
    edit.opened = *opened_;
    edit.name = fields_.name;
    edit.timeStart = timeColumn(fields_.startTime);
    edit.timeEnd = timeColumn(fields_.endTime);
    edit.dateBegin = dayColumn(fields_.startDate);
    edit.dateEnd = dayColumn(fields_.endDate);
    edit.week = week_;
    edit.pointIds = chosen_;
    edit.linkedBefore = linkedBefore_;
    event = std::move(edit);
  } else {
    STimePrice row;
    // The create gives the row its new id.
    row.parentid = QStringLiteral("0");
    row.isgroup = QStringLiteral("0");
    row.name = fields_.name;
    row.timestart = timeColumn(fields_.startTime);
    row.timeend = timeColumn(fields_.endTime);
    row.datebegin = dayColumn(fields_.startDate);
    row.dateend = dayColumn(fields_.endDate);
    row.mark_deleted = QStringLiteral("0");
    ScheduleDays::applyWeek(row, week_);
    row.dtedit = QStringLiteral("now()");
    event = AddScheduleEvent{std::move(row), chosen_};
  }
  // A row stored by an earlier, half-failed save is changed, not added.
  AccessPinOptions options;
  options.flag = opened_ ? RightFlag::edit : RightFlag::add;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  if (!self) co_return;
  if (!granted) {
    saving_ = false;
    setStatus(Status::Form, AppLocalizations::instance().text(u"venueAccessRefused"));
    co_return;
  }
  setStatus(Status::Processing);
  const AddUpdateScheduleState after =
      co_await answerTo(*writes_, std::move(event));
  if (!self) co_return;
  saving_ = false;
  if (after.status == AddUpdateScheduleStatus::addedUpdated) {
    setStatus(Status::Form);
    if (s_.navigator) s_.navigator->pop();
    co_return;
  }
  if (after.stored && !opened_) {
    // The row is stored: a resave changes it and links what is still missing.
    opened_ = after.stored;
    loaded_ = false;
    keepChoice_ = true;
    loadSentAt_ = *emitted_;
    bloc->add(LoadScheduleInfoEvent{opened_->id});
  }
  setStatus(Status::Form, after.error.isEmpty() ? AppLocalizations::instance().text(u"errorOccured") : after.error);
}

void ScheduleEditorController::back() {
  if (status_ == Status::Processing) return;
  if (s_.navigator) s_.navigator->pop();
}
