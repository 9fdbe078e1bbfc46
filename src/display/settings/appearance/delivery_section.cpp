/*
 * Connects the delivery page to the settings machine: values are read from the section's object as
 * text, and choices are written back with changeSetting. Each open method checks ready(), prepares
 * the stored value for its dialog and passes a callback that does the write. Those callbacks hold
 * the machine itself, so they do not depend on this controller still existing when the user
 * chooses.
 */
#include "display/settings/appearance/delivery_section.h"

#include "core/l10n/app_localizations.h"
#include "display/settings/appearance/order_section_dialogs.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "display/settings/settings_logging.h"

namespace {

QString deliveryTr(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

DeliverySectionController::DeliverySectionController(std::shared_ptr<AppearanceSettingsBloc> bloc,
                                                     KitDialogHostLookup host, QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), host_(std::move(host)) {}

QStringList DeliverySectionController::soundNames() {
  QStringList names;
  for (int i = 1; i <= 9; ++i) names << QStringLiteral("notification%1").arg(i);
  return names;
}

// True only while the machine's loaded row is the delivery one. The machine is shared with other
// sections, so reads and writes made without this check could hit another section's row.
bool DeliverySectionController::ready() const {
  const std::optional<CBaseConfig>& row = bloc_->state().config;
  return row && row->keyName == appearanceSettingsRowKey(AppearanceSettings::delivery);
}

// An empty string stands for three cases: the section is not loaded, the key is missing, or the
// stored value is itself empty.
QString DeliverySectionController::text(const char* key) const {
  if (!ready()) return QString();
  const Json object = bloc_->sectionObject();
  return object.contains(key) ? json::textForm(object[key]) : QString();
}

void DeliverySectionController::store(const QString& key, const QString& value) {
  if (ready()) bloc_->changeSetting(key, value);
}

void DeliverySectionController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) {
    qCWarning(lcDisplaySettings) << "no window to show the delivery section's dialog in";
    return;
  }
  host->raise(std::move(dialog));
}

void DeliverySectionController::openRequiredFields() {
  if (!ready()) return;
  std::vector<int> ticked;
  const QString stored = text("requiredFields");
  if (!stored.isEmpty()) {
    // Parts that are no number or fall outside 0 to 4 are dropped: "0,2,7,x" ticks 0 and 2. The
    // stored text stays as it is until the picker hands on a new choice.
    for (const QString& part : stored.split(QLatin1Char(','))) {
      bool ok = false;
      const int position = part.trimmed().toInt(&ok);
      // A stored index that is no field is offered for correction unticked.
      if (ok && position >= 0 && position <= 4) ticked.push_back(position);
    }
  }
  std::shared_ptr<AppearanceSettingsBloc> bloc = bloc_;
  // The order of these five labels gives the positions that are stored: 0 is the name, 4 the
  // birthday. Reordering them would change the meaning of saved settings, and a sixth label needs
  // the bound in the loop above raised.
  showSwitchPicker(
      host_, [bloc](QString chosen) { bloc->changeSetting(QStringLiteral("requiredFields"), chosen); }, std::move(ticked),
      deliveryTr(u"settingsDeliveryRequiredFields"),
      {deliveryTr(u"tableServiceToGoName"), deliveryTr(u"tableServiceToGoPhone"), deliveryTr(u"tableServiceToGoEmail"),
       deliveryTr(u"deliveryClientsAddress"), deliveryTr(u"vantorClientsBirthdayTitle")});
}

void DeliverySectionController::openSound(bool newDelivery) {
  if (!ready()) return;
  const QString key = newDelivery ? QStringLiteral("new_delivery_sound") : QStringLiteral("notification_sound");
  const QString title = newDelivery ? deliveryTr(u"settingsDeliveryNewDeliverySound")
                                    : deliveryTr(u"settingsDeliveryNotificationSound");
  std::shared_ptr<AppearanceSettingsBloc> bloc = bloc_;
  // The temporary Latin-1 copy of the key lives until the end of this full expression, long enough
  // for text() to use the pointer.
  raise(SettingsOneChoiceDialog::soundPicker(text(key.toLatin1().constData()), title, soundNames(),
                                             [bloc, key](QString chosen) { bloc->changeSetting(key, chosen); }));
}

void DeliverySectionController::openInterval() {
  if (!ready()) return;
  std::shared_ptr<AppearanceSettingsBloc> bloc = bloc_;
  raise(std::make_shared<OrderTimeoutDialog>(deliveryTr(u"settingsDeliveryIntervalNotification"), interval(),
                                             [bloc](QString chosen) {
                                               bloc->changeSetting(QStringLiteral("interval_notification"), chosen);
                                             }));
}

// Anything stored but "1" reads as off, so switching off a setting that was never stored writes
// nothing.
void DeliverySectionController::setPrintNewDelivery(bool on) {
  if (on == printNewDelivery()) return;
  store(QStringLiteral("print_new_delivery_switch"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void DeliverySectionController::openDelays() {
  if (!ready()) return;
  const QString stored = text("delay_of_cooking");
  // Splitting an empty string gives a list with one empty part, which would show as a blank delay;
  // an empty setting therefore becomes an empty list.
  const QStringList entries = stored.isEmpty() ? QStringList{} : stored.split(QLatin1Char(','));
  std::shared_ptr<AppearanceSettingsBloc> bloc = bloc_;
  raise(std::make_shared<SettingsDelayDialog>(deliveryTr(u"settingsDeliveryDelayOfCooking"), entries,
                                              [bloc](QString chosen) {
                                                bloc->changeSetting(QStringLiteral("delay_of_cooking"), chosen);
                                              }));
}
