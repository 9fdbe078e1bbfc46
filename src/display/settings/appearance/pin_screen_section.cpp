/*
 * Backs two small appearance sections, the PIN screen and the AI key. Neither controller stores a
 * setting: the getters read the appearance machine's current state at each call. Two shared
 * helpers first compare the loaded row's key with the section's own, since the state carries one
 * config row whichever section it belongs to. The same comparison guards the write and the opening
 * of the dialogs.
 */
#include "display/settings/appearance/pin_screen_section.h"

#include "core/l10n/app_localizations.h"
#include "display/settings/settings_logging.h"

namespace {

// An empty answer can mean no row, another section's row or a missing key. The row check comes
// before the lookup, so a key of the same name in another section is not read by mistake.
QString pinSectionText(const AppearanceSettingsBloc& bloc, AppearanceSettings section, const char* key) {
  const std::optional<CBaseConfig>& row = bloc.state().config;
  if (!row || row->keyName != appearanceSettingsRowKey(section)) return QString();
  const Json object = bloc.sectionObject();
  return object.contains(key) ? json::textForm(object[key]) : QString();
}

bool pinSectionOpen(const AppearanceSettingsBloc& bloc, AppearanceSettings section) {
  const std::optional<CBaseConfig>& row = bloc.state().config;
  return row && row->keyName == appearanceSettingsRowKey(section);
}

}  // namespace

// The base class takes its reference from services.appearance before the services are moved into
// the member; bases are initialised before members.
PinScreenSectionController::PinScreenSectionController(PinScreenSectionServices services, QObject* parent)
    : BlocController(*services.appearance, parent), services_(std::move(services)) {}

bool PinScreenSectionController::ready() const {
  return pinSectionOpen(*services_.appearance, AppearanceSettings::pinScreen);
}

QString PinScreenSectionController::imageUrl() const {
  return pinSectionText(*services_.appearance, AppearanceSettings::pinScreen, "image_url");
}

bool PinScreenSectionController::showTapBar() const {
  return pinSectionText(*services_.appearance, AppearanceSettings::pinScreen, "show_tap_bar") == QLatin1String("1");
}

void PinScreenSectionController::openImage() {
  if (!ready()) return;
  if (!showSettingsImagePicker(services_.pickPicture, services_.appearance, QStringLiteral("image_url"),
                               services_.restartViews)) {
    qCWarning(lcDisplaySettings) << "no picture dialog for the PIN screen's image";
  }
}

// The ready() check has to stay beside the comparison: without the right row showTapBar() reads
// false, so switching on would pass the comparison and write into another section's row.
void PinScreenSectionController::setShowTapBar(bool on) {
  if (!ready() || on == showTapBar()) return;
  services_.appearance->changeSetting(QStringLiteral("show_tap_bar"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

AiSectionController::AiSectionController(std::shared_ptr<AppearanceSettingsBloc> bloc, KitDialogHostLookup host,
                                         QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), host_(std::move(host)) {}

// A key of 5 characters gives 5 bullets, one of 40 gives 12, so the mask does not tell the length
// of a longer key.
QString AiSectionController::maskedKey() const {
  const QString key = pinSectionText(*bloc_, AppearanceSettings::ai, "api_key");
  return QString(std::min<qsizetype>(key.size(), 12), QChar(0x2022));
}

void AiSectionController::openKey() {
  if (!pinSectionOpen(*bloc_, AppearanceSettings::ai)) return;
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) return;
  SettingsTextFieldDialog::Options options;
  options.key = QStringLiteral("api_key");
  options.title = AppLocalizations::instance().text(u"settingsAiApiKey");
  options.secret = true;
  host->raise(std::make_shared<SettingsTextFieldDialog>(bloc_, std::move(options)));
}
