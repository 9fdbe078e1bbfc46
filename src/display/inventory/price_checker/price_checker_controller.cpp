/*
 * Runs the station's cycle: a code goes out in a coroutine, the reply comes back through
 * `answered`, and an alarm later empties the cards and asks for the keyboard focus again. Leaving
 * runs beside it, with its own flags and a pause that grows with wrong codes. Work that may end
 * after the page has closed holds a weak pointer to `alive_` and tests it before touching the
 * controller. The status and the cards share one change signal.
 */
#include "display/inventory/price_checker/price_checker_controller.h"

#include <algorithm>
#include <exception>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/inventory_logging.h"

namespace {

const QString kPriceCheckerClass = QStringLiteral("PriceCheckerScreen");

// The lookup's network part, in a frame of its own: the page may close
// while the server is still answering. `done` gets the read answer, or
// none when nothing is to be shown (no 200 answer, or a failure, which is
// logged).
QCoro::Task<> priceCheckRequest(std::weak_ptr<bool> alive,
                                std::function<QCoro::Task<ConnectionType>()> endpoint,
                                std::function<QCoro::Task<std::optional<Json>>(QString)> report, QString code,
                                std::function<void(std::optional<PriceCheckLookup::Answer>)> done) {
  std::optional<PriceCheckLookup::Answer> answer;
  std::exception_ptr error;
  try {
    const ConnectionType dialect = co_await endpoint();
    const QString query = PriceCheckLookup::statement(code, dialect);
    const std::optional<Json> body = co_await report(query);
    if (body) {
      answer = PriceCheckLookup::read(*body);
      // Thrown so that an unreadable reply takes the same road as a network failure: it is logged,
      // and the caller gets no answer.
      if (answer->kind == PriceCheckLookup::AnswerKind::unreadable) throw std::runtime_error(answer->problem.toStdString());
    }
  } catch (...) {
    // `co_await` is not allowed inside a catch block, so the exception is kept here and logged
    // after it.
    error = std::current_exception();
    answer.reset();
  }
  if (error) {
    qCWarning(lcDisplayInventory).noquote() << kPriceCheckerClass << "fetchDataByBarcode"
                                            << ExceptionUtils::describe(error);
    co_await ExceptionUtils::logRuntime(error, QString(), kPriceCheckerClass, QStringLiteral("fetchDataByBarcode"));
  }
  // Tested after the last wait, because `done` holds a bare pointer to the controller.
  if (alive.expired()) co_return;
  done(std::move(answer));
}

QCoro::Task<> priceCheckExitWait(std::weak_ptr<bool> alive, std::shared_ptr<Clock> clock, qint64 ms,
                                 std::function<void()> then) {
  co_await clock->sleep(ms);
  if (alive.expired()) co_return;
  then();
}

}  // namespace

// Four wrong codes in a row give no pause, five give 1000 ms, six 2000 ms and nine 16000 ms; from
// ten on it is 30000 ms.
qint64 PriceCheckerExitPauses::pauseMs() const {
  if (wrongInRow_ < kFreeWrongCodes) return 0;
  // Five doublings already pass the longest pause (1000 << 5 is 32000), so the limit changes no
  // result and keeps the shift small however long the row of wrong codes grows.
  const int doublings = std::min(wrongInRow_ - kFreeWrongCodes, 5);
  return std::min(kFirstPauseMs << doublings, kLongestPauseMs);
}

PriceCheckerController::PriceCheckerController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (!services_.clock) services_.clock = Clock::shared();
}

PriceCheckerController::~PriceCheckerController() = default;

void PriceCheckerController::setBarcode(const QString& text) {
  // Setting the same text again stays silent, so a field bound both ways does not set off a round
  // of signals.
  if (text == barcode_) return;
  barcode_ = text;
  emit barcodeChanged();
}

void PriceCheckerController::check() { lookUp(barcode_); }

void PriceCheckerController::submit(const QString& code) {
  // The lookup takes its own copy of the code, so the field can be emptied while the request is
  // still running.
  lookUp(code);
  setBarcode(QString());
}

void PriceCheckerController::lookUp(const QString& code) {
  // A result still waiting to be cleared is replaced by this one's, which
  // gets its own full interval.
  clearing_.reset();
  setStatus(Status::looking);
  // Without both ports no request is made, and the lookup ends like one that brought no answer.
  if (!services_.report || !services_.endpoint) {
    answered(std::nullopt);
    return;
  }
  auto done = [this](std::optional<PriceCheckLookup::Answer> answer) { answered(std::move(answer)); };
  spawnGuarded(
      [alive = std::weak_ptr<bool>(alive_), endpoint = services_.endpoint, report = services_.report, code,
       done = std::move(done)] { return priceCheckRequest(alive, endpoint, report, code, done); },
      lcDisplayInventory(), kPriceCheckerClass, QStringLiteral("fetchDataByBarcode"));
}

void PriceCheckerController::answered(std::optional<PriceCheckLookup::Answer> answer) {
  if (!answer) {
    // Nothing to show (a refused token has been dealt with by the client
    // already): the station keeps what it shows and waits for a code.
    setStatus(showingCards() ? Status::found : Status::failed);
    return;
  }
  if (answer->kind == PriceCheckLookup::AnswerKind::notFound) {
    setStatus(Status::notFound);
    showNotFound();
    return;
  }
  cards_.setRecords(std::move(answer->cards));
  setStatus(Status::found);
  // Sent in addition to the signal from `setStatus`, which is silent when the status stays the
  // same although the cards may be new.
  emit resultsChanged();
  // An interval of 0 or less sets no alarm: the cards are cleared at once and the station is
  // waiting again.
  if (interval_ <= 0) {
    clearCards();
    return;
  }
  const std::weak_ptr<bool> alive = alive_;
  // Widened before the multiplication, since a large typed interval times 1000 would overflow an
  // int. The initial 7 gives 7000 ms.
  clearing_ = services_.clock->alarm(static_cast<qint64>(interval_) * 1000, [this, alive] {
    if (!alive.expired()) clearCards();
  });
}

void PriceCheckerController::clearCards() {
  clearing_.reset();
  cards_.setRecords({});
  setBarcode(QString());
  setStatus(Status::waiting);
  emit resultsChanged();
  emit barcodeFocusWanted();
}

void PriceCheckerController::showNotFound() {
  notFoundShown_ = true;
  emit notFoundChanged();
  const std::weak_ptr<bool> alive = alive_;
  // A second miss puts a new alarm in the place of the earlier one.
  notFoundClosing_ = services_.clock->alarm(kNotFoundMs, [this, alive] {
    if (!alive.expired()) closeNotFound();
  });
}

void PriceCheckerController::closeNotFound() {
  notFoundClosing_.reset();
  // Both the page and the alarm may close the message; the later call ends here and does not move
  // the focus again.
  if (!notFoundShown_) return;
  notFoundShown_ = false;
  emit notFoundChanged();
  emit barcodeFocusWanted();
}

void PriceCheckerController::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  emit resultsChanged();
}

void PriceCheckerController::setLanguage(const QString& language) {
  const PriceCheckerTexts texts = PriceCheckerTexts::of(language);
  // Compares the whole set of texts, so choosing the language already shown sends no signal.
  if (texts == texts_) return;
  texts_ = texts;
  emit textsChanged();
}

void PriceCheckerController::applyInterval(const QString& typed) {
  const int seconds = PriceCheckLookup::intervalOf(typed);
  if (seconds == interval_) return;
  // Read when a result arrives, so a result already on show keeps the time its alarm was set with.
  interval_ = seconds;
  emit intervalChanged();
}

void PriceCheckerController::openExit() {
  // Only the message starts afresh. The count of wrong codes stays, so closing and reopening the
  // dialog does not shorten the pause.
  exitOpen_ = true;
  exitMessage_.clear();
  emit exitChanged();
}

void PriceCheckerController::leaveToMenu() {
  if (!services_.openMenu || !services_.askStaffPin) return;
  spawnGuarded([alive = std::weak_ptr<bool>(alive_), ask = services_.askStaffPin,
                open = services_.openMenu]() -> QCoro::Task<> {
    const bool granted = co_await ask();
    // The PIN dialog may outlast the page, so a granted PIN opens the menu only while the page is
    // still there.
    if (granted && !alive.expired()) open();
  }, lcDisplayInventory(), kPriceCheckerClass, QStringLiteral("menu"));
}

void PriceCheckerController::cancelExit() {
  if (!exitOpen_) return;
  exitOpen_ = false;
  exitMessage_.clear();
  emit exitChanged();
}

void PriceCheckerController::tryExit(const QString& code) {
  // One code at a time: a further try during the pause is ignored and not counted.
  if (!exitOpen_ || exitChecking_) return;
  const bool right = services_.exitCodeMatches && services_.exitCodeMatches(code);
  // Taken before this try is recorded, so it depends on earlier codes only: after five wrong ones
  // the sixth waits 1000 ms, right or wrong, and its result is told after the wait.
  const qint64 pause = pauses_.pauseMs();
  if (pause <= 0) {
    exitChecked(right);
    return;
  }
  exitChecking_ = true;
  // Rounded up to whole seconds, so a pause under one second would show 1 and not 0.
  exitMessage_ = AppLocalizations::instance().format(
      u"priceCheckerWaitBeforeCode", {{QStringLiteral("seconds"), QString::number((pause + 999) / 1000)}});
  emit exitChanged();
  auto then = [this, right] {
    // Cleared before `exitChecked`, whose signal then tells the page about both the end of the
    // check and its result.
    exitChecking_ = false;
    exitChecked(right);
  };
  spawnGuarded([alive = std::weak_ptr<bool>(alive_), clock = services_.clock, pause, then] {
    return priceCheckExitWait(alive, clock, pause, then);
  }, lcDisplayInventory(), kPriceCheckerClass, QStringLiteral("exit"));
}

void PriceCheckerController::exitChecked(bool right) {
  // A right code sets the row of wrong ones back to 0.
  pauses_.record(right);
  if (!right) {
    exitMessage_ = AppLocalizations::instance().text(u"priceCheckerWrongCode");
    emit exitChanged();
    return;
  }
  exitOpen_ = false;
  exitMessage_.clear();
  emit exitChanged();
  if (!services_.popToAuthPin) return;
  // The task holds a copy of the port and not the controller, so it can go on when the page closes
  // under it.
  auto pop = services_.popToAuthPin;
  spawnGuarded([pop] { return pop(); }, lcDisplayInventory(), kPriceCheckerClass, QStringLiteral("exit"));
}
