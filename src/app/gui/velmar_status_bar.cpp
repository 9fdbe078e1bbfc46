#include "app/gui/velmar_status_bar.h"

#include "app/gui/address_opener.h"
#include "app/gui/interface_state.h"
#include "app/registry/app_settings.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/status/status_notifier.h"
#include "data/db/server_pinger.h"
#include "domain/settings/time_format_utils.h"

VelmarStatusBar::VelmarStatusBar(std::shared_ptr<AddressOpener> opener, QObject* parent)
    : QObject(parent), opener_(std::move(opener)) {
  const auto notify = [this] { Q_EMIT changed(); };
  connect(&PingStateNotifier::instance(), &PingStateNotifier::isNotWellChanged, this, notify);
  connect(&StatusNotifier::instance(), &StatusNotifier::changed, this, notify);
  connect(&StatusNotifierRestart::instance(), &StatusNotifierRestart::changed, this, notify);
  connect(&InterfaceState::instance(), &InterfaceState::changed, this, notify);
  connect(&ServerPinger::instance(), &ServerPinger::reading, this, &VelmarStatusBar::onReading);
  // A new language shows at once, not with the next minute.
  connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, this, &VelmarStatusBar::tick);
  tick();
  armClock();
}

VelmarStatusBar::~VelmarStatusBar() = default;

// An alarm rather than a loop of sleeps: a sleep outlives the bar by up to a
// second, and at exit for good, with its frame and timer.
void VelmarStatusBar::armClock() {
  clockAlarm_.set(Clock::instance(), 1000, [this] {
    tick();
    armClock();
  });
}

QStringList VelmarStatusBar::badgesFor(const StatusBarBadgeInputs& inputs) {
  QStringList badges;
  if (inputs.interfaceCompleted) {
    if (inputs.connectionBad) badges << QStringLiteral("connection");
    if (inputs.socketError) badges << QStringLiteral("socket");
  }
  if (!inputs.updateAddress.isEmpty()) badges << QStringLiteral("update");
  if (inputs.restartPending) badges << QStringLiteral("restart");
  return badges;
}

void VelmarStatusBar::setWidth(double width) {
  if (width_ == width) return;
  width_ = width;
  Q_EMIT changed();
}

QStringList VelmarStatusBar::badges() const {
  const InterfaceState& ui = InterfaceState::instance();
  StatusBarBadgeInputs inputs;
  inputs.interfaceCompleted = ui.completed();
  inputs.connectionBad = PingStateNotifier::instance().isNotWell();
  inputs.socketError = StatusNotifier::instance().isError();
  inputs.restartPending = StatusNotifierRestart::instance().restartRequired();
  inputs.updateAddress = ui.buildVersion();
  return badgesFor(inputs);
}

QString VelmarStatusBar::pingText() const {
  const QString ms = QStringLiteral(" ms");
  return lastPingMs_ ? QString::number(*lastPingMs_) + ms : ms;
}

bool VelmarStatusBar::brandWhite() const {
  return InterfaceState::instance().description().statusBar.whiteBrand;
}

QString VelmarStatusBar::buildVersion() const {
  return BuildUtils::versionWithDate();
}

bool VelmarStatusBar::openUpdate() {
  if (!opener_) return false;
  return AddressOpener::openUpdate(*opener_, InterfaceState::instance().buildVersion());
}

void VelmarStatusBar::tick() {
  // The venue's pattern in the terminal's language: "a" reads "PM" in
  // English and "p. m." in Spanish.
  const QString text = IcuDateFormat(AppSettings::timeFormat().timeFormat(), AppLocalizations::instance().language())
                           .format(Clock::instance().now());
  if (text == clockText_) return;
  clockText_ = text;
  Q_EMIT clockChanged();
}

void VelmarStatusBar::onReading(const PingerState& state) {
  lastPingMs_ = state.timeMs;
  Q_EMIT changed();
}
