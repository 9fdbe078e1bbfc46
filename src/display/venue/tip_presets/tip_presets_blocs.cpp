/*
 * Reads, filters and reorders the tip presets, and adds, edits or marks them deleted. Two
 * event-driven machines share the work. The list one keeps the full list apart from the rows
 * shown, so a search filters in memory while a reorder renumbers the whole list. The edit one
 * reports each write as a run of states, from loading to an end state or to failed with a text.
 * Writes that go through are followed by a sync of the presets' table, and exceptions are caught
 * into a pointer first because a handler cannot co_await.
 */
#include "display/venue/tip_presets/tip_presets_blocs.h"

#include <algorithm>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/validators/field_input_validator.h"
#include "core/l10n/app_localizations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kAddEditTipClass = QStringLiteral("AddEditTipBloc");

// Starts from a fresh state, so the error of an earlier attempt does not linger into the next
// status.
AddEditTipState tipEditAt(AddEditTipStatus status) {
  AddEditTipState state;
  state.status = status;
  return state;
}

// A percent as typed: "15", "15.5", ".5"; "." and "" do not read, and
// none beyond 0-100 is taken.
bool readPercent(const QString& text, double& percent) {
  bool ok = false;
  percent = text.trimmed().toDouble(&ok);
  return ok && !FieldInputValidator::Number::Range::percent()->refusal(text, AppLocalizations::instance());
}

QString tipRefusedText() {
  return AppLocalizations::instance().text(u"tipsWriteRefused");
}

}  // namespace

TipsListBloc::TipsListBloc(Services services, QObject* parent)
    : Bloc(TipsListState{}, parent), s_(std::move(services)) {
  on<TipsListLoadEvent>(&TipsListBloc::onTipsListLoadEvent);
  on<TipsListSearchEvent>(&TipsListBloc::onTipsListSearchEvent);
  on<TipsListReorderEvent>(&TipsListBloc::onTipsListReorderEvent);
}

std::vector<STip> TipsListBloc::narrowed() const {
  // Without a search text the list goes out whole; otherwise names match anywhere and in any
  // letter case, and the stored order is kept.
  if (search_.isEmpty()) return full_;
  std::vector<STip> shown;
  for (const STip& tip : full_) {
    if (tip.name.toLower().contains(search_.toLower())) shown.push_back(tip);
  }
  return shown;
}

QCoro::Task<> TipsListBloc::onTipsListLoadEvent(const TipsListLoadEvent&, Emit& emitter) {
  const std::shared_ptr<GetLocalTips> tips = s_.tips;
  std::exception_ptr failure;
  try {
    full_ = co_await tips->handle();
    // The search field keeps its text, but a load shows every preset.
    search_.clear();
    TipsListState next = state();
    next.tips = full_;
    emitter(std::move(next));
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed read is only logged: no state is emitted, so the rows and the search text from before
  // stay.
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("TipsListBloc"),
                                        QStringLiteral("_onTipsListLoadEvent"));
  }
}

QCoro::Task<> TipsListBloc::onTipsListSearchEvent(const TipsListSearchEvent& event, Emit& emitter) {
  search_ = event.text;
  TipsListState next = state();
  next.tips = narrowed();
  emitter(std::move(next));
  co_return;
}

// Moves one shown row and returns the full list in its new order, hidden rows included. Each shown
// id must also be in `full`, since the landing place is looked up there by id. Indexes out of
// range, or a drop on the row's own place, give the list back unchanged.
std::vector<STip> TipsListBloc::reordered(const std::vector<STip>& full, const std::vector<STip>& shown,
                                          int oldIndex, int newIndex) {
  const int count = static_cast<int>(shown.size());
  if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) return full;
  // `newIndex` counts the gaps with the moved row still in place, so a move down lands one lower.
  // With A, B, C, D, moving 0 to 3 gives place 2; among B, C, D that is D, and the result is B, C,
  // A, D.
  const int place = oldIndex < newIndex ? newIndex - 1 : newIndex;
  if (place == oldIndex) return full;
  const STip moved = shown[static_cast<std::size_t>(oldIndex)];
  std::vector<STip> others = shown;
  others.erase(others.begin() + oldIndex);
  std::vector<STip> order;
  for (const STip& tip : full) {
    if (tip.id != moved.id) order.push_back(tip);
  }
  const auto at = [&order](const QString& id) {
    return std::find_if(order.begin(), order.end(), [&id](const STip& tip) { return tip.id == id; });
  };
  // Before the shown preset it lands on, or after the last shown one.
  if (place < static_cast<int>(others.size())) {
    order.insert(at(others[static_cast<std::size_t>(place)].id), moved);
  } else {
    // `others` is not empty here: with a single shown row, both allowed drops equal its old place
    // and have returned above.
    order.insert(std::next(at(others.back().id)), moved);
  }
  return order;
}

// Numbers the order from 0 and yields only the rows whose stored number differs. Stored "1", "0",
// "2" give two rows to write, "0" for the first and "1" for the second.
Rows TipsListBloc::sortRows(const std::vector<STip>& order) {
  Rows rows;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const QString place = QString::number(i);
    if (order[i].sortnumber == place) continue;
    rows.push_back(Json{{"id", json::utf8(order[i].id)}, {"sortnumber", json::utf8(place)}});
  }
  return rows;
}

// Unlike the load event, this keeps the search text and lets a failed read throw to its caller.
QCoro::Task<> TipsListBloc::reload(Emit& emitter) {
  full_ = co_await s_.tips->handle();
  TipsListState next = state();
  next.tips = narrowed();
  emitter(std::move(next));
}

QCoro::Task<> TipsListBloc::onTipsListReorderEvent(const TipsListReorderEvent& event, Emit& emitter) {
  std::vector<STip> order = reordered(full_, state().tips, event.oldIndex, event.newIndex);
  // `rows` is worked out against the stored numbers, which the entries keep until the write has
  // gone through.
  const Rows rows = sortRows(order);
  full_ = order;
  TipsListState next = state();
  next.tips = narrowed();
  // The new order is shown before it is written, so the dragged row does not jump back while the
  // write runs.
  emitter(std::move(next));
  const std::shared_ptr<TipRowChanges> update = s_.update;
  const std::shared_ptr<SyncTable> syncTable = s_.syncTable;
  std::exception_ptr failure;
  try {
    co_await update->handleMultipleTips(rows);
    // The next reorder compares with what is stored now.
    for (std::size_t i = 0; i < full_.size(); ++i) full_[i].sortnumber = QString::number(i);
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs after a failed write too, before the outcome is looked at.
  co_await syncTable->handle(QString::fromLatin1(STip::table));
  if (!failure) co_return;
  co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("TipsListBloc"),
                                      QStringLiteral("_onTipsListReorderEvent"));
  // Puts the stored order back on screen; if this read fails as well, the dragged order stays and
  // the failure is still told below.
  try {
    co_await reload(emitter);
  } catch (...) {
  }
  TipsListState failed = state();
  failed.failure = AppLocalizations::instance().text(u"tipsReorderFailed");
  // The count makes a second failure with the same text a different state from the first.
  ++failed.failures;
  emitter(std::move(failed));
}

AddEditTipBloc::AddEditTipBloc(Services services, QObject* parent)
    : Bloc(AddEditTipState{}, parent), s_(std::move(services)) {
  on<AddTipEvent>(&AddEditTipBloc::onAddTipEvent);
  on<EditTipEvent>(&AddEditTipBloc::onEditTipEvent);
  on<DeleteTipEvent>(&AddEditTipBloc::onDeleteTipEvent);
  on<AddEditTipDisposeEvent>(&AddEditTipBloc::onAddEditTipDisposeEvent);
}

QCoro::Task<> AddEditTipBloc::fail(std::exception_ptr error, QString method, Emit& emitter) {
  AddEditTipState failed = tipEditAt(AddEditTipStatus::failed);
  failed.error = ExceptionUtils::describe(error);
  // The error is shown before the log is awaited, so a slow log does not hold it up.
  emitter(std::move(failed));
  co_await ExceptionUtils::logRuntime(error, QString(), kAddEditTipClass, std::move(method));
}

QCoro::Task<> AddEditTipBloc::onAddTipEvent(const AddTipEvent& event, Emit& emitter) {
  // A copy held by the coroutine keeps the services alive over the waits below.
  const Services s = s_;
  emitter(tipEditAt(AddEditTipStatus::loading));
  STip tip;
  if (!readPercent(event.percent, tip.percent)) {
    AddEditTipState failed = tipEditAt(AddEditTipStatus::failed);
    failed.error = AppLocalizations::instance().text(u"percentValidation");
    emitter(std::move(failed));
    co_return;
  }
  tip.id = s.newId ? s.newId() : QString();
  tip.name = event.name;
  // One past the count: with three presets the new one gets "4", which the next reorder brings
  // down to its place in the list.
  tip.sortnumber = QString::number((s.presetCount ? s.presetCount() : 0) + 1);
  // An empty mark is not a live one: the list and the checkout read "0" only.
  tip.markDeleted = QStringLiteral("0");
  std::exception_ptr failure;
  try {
    co_await s.create->handle(tip);
    co_await s.syncTable->handle(QString::fromLatin1(STip::table));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await fail(failure, QStringLiteral("_onAddTipEvent"), emitter);
    co_return;
  }
  const std::shared_ptr<Clock> clock = s.clock ? s.clock : Clock::shared();
  // Only an add waits before telling its end; an edit or a delete tells it at once.
  co_await clock->sleep(kAddedDelayMs);
  emitter(tipEditAt(AddEditTipStatus::addedUpdated));
}

// The shared path of edit and delete, ending in one of three ways: an exception is shown and
// logged, a refused write is shown but not logged, and a stored one is synced and ends in `done`.
// The arguments are taken by value because the coroutine uses them after it may have been
// suspended.
QCoro::Task<> AddEditTipBloc::writeColumns(Row columns, QString id, QString readAt, QString method,
                                           AddEditTipStatus done, Emit& emitter) {
  const Services s = s_;
  std::exception_ptr failure;
  bool stored = false;
  QString refusal;
  try {
    const RowWriteOutcome outcome = co_await s.update->change(std::move(columns), std::move(id), std::move(readAt));
    stored = outcome.ok;
    // A change over another terminal's is said in the server's words.
    if (changedSinceRead(outcome)) refusal = outcome.refusal;
    if (stored) co_await s.syncTable->handle(QString::fromLatin1(STip::table));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await fail(failure, std::move(method), emitter);
    co_return;
  }
  if (!stored) {
    AddEditTipState failed = tipEditAt(AddEditTipStatus::failed);
    // Any other refusal carries no words of its own here and gets the general text.
    failed.error = refusal.isEmpty() ? tipRefusedText() : refusal;
    emitter(std::move(failed));
    co_return;
  }
  emitter(tipEditAt(done));
}

QCoro::Task<> AddEditTipBloc::onEditTipEvent(const EditTipEvent& event, Emit& emitter) {
  // Copied because the fields are still needed after the loading state went out.
  const EditTipEvent edit = event;
  emitter(tipEditAt(AddEditTipStatus::loading));
  // Parsed for the check alone: " 15.50 " is written as "15.50", whereas an add stores the parsed
  // number.
  double percent = 0;
  if (!readPercent(edit.percent, percent)) {
    AddEditTipState failed = tipEditAt(AddEditTipStatus::failed);
    failed.error = AppLocalizations::instance().text(u"percentValidation");
    emitter(std::move(failed));
    co_return;
  }
  // The percent goes as typed, not formatted again.
  co_await writeColumns(
      Json{{"name", json::utf8(edit.name)}, {"percent", json::utf8(edit.percent.trimmed())}}, edit.id, edit.readAt,
      QStringLiteral("_onEditTipEvent"), AddEditTipStatus::addedUpdated, emitter);
}

QCoro::Task<> AddEditTipBloc::onDeleteTipEvent(const DeleteTipEvent& event, Emit& emitter) {
  const QString id = event.id;
  const QString readAt = event.readAt;
  emitter(tipEditAt(AddEditTipStatus::loading));
  // The row is not erased but marked, through the same write as an edit, so a refusal is told the
  // same way.
  co_await writeColumns(Json{{"mark_deleted", "1"}}, id, readAt, QStringLiteral("_onDeleteTipEvent"),
                        AddEditTipStatus::deleted, emitter);
}

QCoro::Task<> AddEditTipBloc::onAddEditTipDisposeEvent(const AddEditTipDisposeEvent&, Emit& emitter) {
  emitter(tipEditAt(AddEditTipStatus::initial));
  co_return;
}
