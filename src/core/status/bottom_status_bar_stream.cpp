#include "core/status/bottom_status_bar_stream.h"

#include <QStringList>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/status/status_notifier.h"

namespace {

// The fixed texts of the synchronisation statuses; "Syncing:" followed by a
// message is not one of them.
const QStringList& fixedSyncTexts() {
  static const QStringList texts{
      QStringLiteral("Sync is in progress..."),       QStringLiteral("Updating structure..."),
      QStringLiteral("Sync is already in progress!"), QStringLiteral("Sync is completed."),
      QStringLiteral("Sync local server completed."), QStringLiteral("Syncing:")};
  return texts;
}

}  // namespace

BottomStatusBarStream::BottomStatusBarStream() : current_(BottomStatus::empty()) {}

BottomStatusBarStream& BottomStatusBarStream::instance() {
  static BottomStatusBarStream* stream = new BottomStatusBarStream();
  return *stream;
}

void BottomStatusBarStream::open() {
  cancelHide();
  open_ = true;
}

void BottomStatusBarStream::close() {
  cancelHide();
  open_ = false;
}

bool BottomStatusBarStream::couldBeHeldBack(const BottomStatus& status) {
  return !status.type.display && fixedSyncTexts().contains(status.type.text);
}

bool BottomStatusBarStream::heldBack(const BottomStatus& status, qint64 schemaObjects) {
  return couldBeHeldBack(status) && schemaObjects >= kWorkingSchemaObjects;
}

void BottomStatusBarStream::add(const BottomStatus& status) {
  if (!open_) return;
  cancelHide();
  show(status);
  hideLater(status);
}

QCoro::Task<> BottomStatusBarStream::add(BottomStatus status, SchemaCounter counter) {
  if (!open_) co_return;
  if (!couldBeHeldBack(status) || !counter) {
    add(status);
    co_return;
  }
  cancelHide();
  qint64 objects = kWorkingSchemaObjects;
  std::exception_ptr failure;
  try {
    objects = co_await counter();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Losing the entry over a failed count would also lose its hide timer.
    objects = kWorkingSchemaObjects;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("BottomStatusBarStream"),
                                        QStringLiteral("add"));
  }
  if (!heldBack(status, objects)) show(status);
  hideLater(status);
}

void BottomStatusBarStream::clearError() {
  if (!current_.type.display || current_ != BottomStatus::error(current_.type.text)) return;
  cancelHide();
  show(BottomStatus::empty());
}

void BottomStatusBarStream::closePanel() {
  BottomStatus hidden = BottomStatus::empty();
  hidden.clearAfter = true;
  add(hidden);
}

QString BottomStatusBarStream::panelColor() const {
  if (!current_.color || current_.color->isEmpty()) return QString::fromLatin1(kDefaultColor);
  if (*current_.color == QLatin1String("red")) return QString::fromLatin1(kRedColor);
  return *current_.color;
}

bool BottomStatusBarStream::danger() const {
  return current_.color && (*current_.color == QLatin1String("red") ||
                            current_.color->compare(QLatin1String(kRedColor), Qt::CaseInsensitive) == 0);
}

void BottomStatusBarStream::hideLater(const BottomStatus& status) {
  if (!status.clearAfter) return;
  const std::uint64_t mine = ++hideGeneration_;
  const qint64 ms = status.displayTimeMs.value_or(BottomStatus::kDefaultDisplayTimeMs);
  auto hide = [this, mine] {
    // A newer entry or a closed bar cancelled this timer.
    if (hideGeneration_ != mine) return;
    BottomStatus hidden = BottomStatus::empty();
    hidden.clearAfter = true;
    show(hidden);
  };
  hideAlarm_ = Clock::instance().alarm(ms, hide);
}

void BottomStatusBarStream::show(const BottomStatus& status) {
  current_ = status;
  if (!status.type.display && status.type.forwardToInfo) {
    StatusBarInfoUtils::instance().publish({status.type.text, StatusBarInfoMessage::Type::info});
  }
  Q_EMIT statusAdded(status);
  Q_EMIT statusChanged();
}

void BottomStatusBarStream::setGuestFacing(bool guestFacing) {
  if (guestFacing_ == guestFacing) return;
  guestFacing_ = guestFacing;
  Q_EMIT statusChanged();
}

void BottomStatusBarStream::resetForTests() {
  open_ = false;
  guestFacing_ = false;
  current_ = BottomStatus::empty();
  cancelHide();
}
