/*
 * Backs the kiosk's dining, contacts, cancel and timeout dialogs, each naming the QML view that
 * draws it. An answer is stored before close(), so whoever reacts to the closing finds it in
 * place. The timeout dialog also runs a countdown, which ends the same way as pressing no: stop
 * the terminal, remove the unpaid order, close, then go to the start.
 */
#include "display/kiosk/screens/kiosk_dialogs.h"

#include <QPointer>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/payment/terminal_operation.h"

namespace {

QUrl kioskDialogView(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/") + QLatin1String(file));
}

// An empty list offers every code; otherwise the code must be in it, so {1} offers take-out and
// not dine-in.
bool kioskOffers(const std::vector<int>& options, int code) {
  return options.empty() || std::find(options.begin(), options.end(), code) != options.end();
}

}  // namespace

KioskDiningDialog::KioskDiningDialog(std::vector<int> orderOptions, QObject* parent)
    : KitOverlayDialog(parent), options_(std::move(orderOptions)) {}

QUrl KioskDiningDialog::source() const {
  return kioskDialogView("KioskDiningDialogView.qml");
}

bool KioskDiningDialog::dineIn() const {
  return kioskOffers(options_, 0);
}

bool KioskDiningDialog::takeOut() const {
  return kioskOffers(options_, 1);
}

void KioskDiningDialog::choose(bool dineIn) {
  // A choice that is not offered is ignored and the dialog stays open.
  if (!isOpen() || (dineIn ? !this->dineIn() : !takeOut())) return;
  choice_ = dineIn ? kiosk::OrderType::dineIn : kiosk::OrderType::takeOut;
  close();
}

void KioskDiningDialog::leave() {
  close();
}

// Members are initialised in the order the class declares them, so mask_ has to be declared before
// formatter_, which is built from it.
KioskContactsDialog::KioskContactsDialog(std::vector<int> requiredOptions, QString phoneMask,
                                         std::function<void()> typed, QObject* parent)
    : KitOverlayDialog(parent),
      fields_(KioskPanelRules::contactFields(requiredOptions)),
      mask_(phoneMask.isEmpty() ? QStringLiteral("+1 ### ### ####") : std::move(phoneMask)),
      formatter_(std::make_unique<MaskInputFormatter>(mask_)),
      typed_(std::move(typed)) {}

KioskContactsDialog::~KioskContactsDialog() = default;

QUrl KioskContactsDialog::source() const {
  return kioskDialogView("KioskContactsDialogView.qml");
}

// messageFor casts the view's field number straight to the rules' enum, so the two must number
// their fields alike; a mismatch at the email field stops the build.
static_assert(static_cast<int>(KioskContactsDialog::Field::Email) ==
              static_cast<int>(KioskPanelRules::KioskContactField::email));

QString KioskContactsDialog::messageFor(int field, const QString& text) const {
  // The field number is clamped before the cast, so -1 is treated as 0 and 7 as 2.
  const QString key = KioskPanelRules::fieldMessage(
      static_cast<KioskPanelRules::KioskContactField>(std::clamp(field, 0, 2)), text, fields_, mask_);
  return key.isEmpty() ? QString() : AppLocalizations::instance().text(key);
}

QString KioskContactsDialog::typedName(const QString& text) {
  // Called before the empty check, so clearing the field counts as typing too.
  if (typed_) typed_();
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

QString KioskContactsDialog::typedPhone(const QString& text) {
  if (typed_) typed_();
  return formatter_->format(text);
}

void KioskContactsDialog::typedEmail() {
  if (typed_) typed_();
}

// Returns false and stays open when the contacts are not accepted, leaving saved_ as it was.
bool KioskContactsDialog::next(const QString& name, const QString& phone, const QString& email) {
  if (!isOpen()) return false;
  std::optional<KioskPanelRules::KioskContacts> saved =
      KioskPanelRules::acceptContacts({name, phone, email}, fields_, mask_);
  if (!saved) return false;
  saved_ = std::move(saved);
  close();
  return true;
}

void KioskContactsDialog::back() {
  close();
}

KioskCancelOrderDialog::KioskCancelOrderDialog(std::function<void()> cancelOrder, QObject* parent)
    : KitOverlayDialog(parent), cancelOrder_(std::move(cancelOrder)) {}

QUrl KioskCancelOrderDialog::source() const {
  return kioskDialogView("KioskCancelOrderDialogView.qml");
}

void KioskCancelOrderDialog::submit() {
  if (!isOpen()) return;
  submitted_ = true;
  // Closes before the callback, so a second press made while it runs finds the dialog closed and
  // does not cancel twice.
  close();
  if (cancelOrder_) cancelOrder_();
}

void KioskCancelOrderDialog::keep() {
  close();
}

KioskTimeoutDialog::KioskTimeoutDialog(Services services, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)) {
  startCountdown();
}

KioskTimeoutDialog::~KioskTimeoutDialog() = default;

QUrl KioskTimeoutDialog::source() const {
  return kioskDialogView("KioskTimeoutDialogView.qml");
}

// Starts the first countdown and each later one after the terminal refused to stop. A timeout of
// zero or less counts as one second.
void KioskTimeoutDialog::startCountdown() {
  const int seconds = std::max(1, s_.timeoutSeconds);
  deadlineMicros_ = Clock::instance().nowMicros() + seconds * 1'000'000LL;
  secondsLeft_ = seconds;
  emit secondsLeftChanged();
  // This alarm ends the session; the tick only updates the seconds shown.
  countdown_ = Clock::instance().alarm(seconds * 1000LL, [this] { no(); });
  armTick();
}

// Arms one tick, whose handler arms the next while seconds remain. It reads the deadline instead
// of counting ticks, so a late tick still shows the right number.
void KioskTimeoutDialog::armTick() {
  tick_.set(Clock::instance(), 1000, [this] {
    const qint64 left = deadlineMicros_ - Clock::instance().nowMicros();
    // Rounds up to whole seconds: 1,200,000 microseconds left show 2, exactly 1,000,000 show 1,
    // and a passed deadline shows 0.
    const int shown = static_cast<int>(std::max<qint64>(0, (left + 999'999) / 1'000'000));
    if (shown != secondsLeft_) {
      secondsLeft_ = shown;
      emit secondsLeftChanged();
    }
    if (shown > 0 && countdown_) armTick();
  });
}

void KioskTimeoutDialog::yes() {
  // Once the session is ending, yes comes too late: the terminal may be stopping and the order
  // being removed.
  if (!isOpen() || ending_) return;
  countdown_.reset();
  tick_.clear();
  answer_ = true;
  close();
}

void KioskTimeoutDialog::no() {
  if (!isOpen() || ending_) return;
  countdown_.reset();
  tick_.clear();
  // Set before the coroutine starts, because the dialog stays open while it runs and a second no
  // must not start another.
  ending_ = true;
  spawnGuarded([this] { return endSession(); }, lcDisplayKiosk(), QStringLiteral("SessionTimeOutDialog"),
               QStringLiteral("endSession"));
}

QCoro::Task<> KioskTimeoutDialog::endSession() {
  // The dialog may be destroyed while the coroutine is suspended, so this is tested after each
  // await before a member is touched.
  QPointer<KioskTimeoutDialog> self(this);
  if (s_.terminal) {
    const bool stopped = co_await s_.terminal->disconnection();
    if (!self) co_return;
    if (!stopped) {
      // The terminal still holds the customer's payment: ask again later
      // rather than stay up with no way out.
      qCWarning(lcDisplayKiosk) << "the terminal's session would not close; asking again";
      // Cleared so that both answers, and the new countdown's own no(), are accepted again.
      ending_ = false;
      startCountdown();
      co_return;
    }
  }
  // With a terminal, this is reached only after it has stopped, so an order is not removed while
  // its payment may still be held there.
  if (s_.unpaid && s_.removeUnpaid) {
    // The session ends either way: a void that fails is logged, and the
    // order stays for the staff to find.
    try {
      co_await s_.removeUnpaid(*s_.unpaid);
    } catch (const std::exception& error) {
      qCWarning(lcDisplayKiosk) << "the unpaid order could not be removed:" << error.what();
    }
    if (!self) co_return;
  }
  // Copied first, since closing may release the dialog and its services with it.
  std::function<void()> toStart = s_.toStart;
  answer_ = false;
  close();
  if (toStart) toStart();
}
