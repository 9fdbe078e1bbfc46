/*
 * Edits the quick-cash amounts of the checkout section. openQuickCash splits the stored text into
 * entries and raises the dialog, which works on its own copy in texts_ and shows it through the
 * entries_ model. Nothing reaches the settings machine until save() has the amounts accepted by
 * SectionRules and runs the callback that writes "quick_cash_nominal".
 */
#include "display/settings/appearance/checkout_section.h"

#include "core/l10n/app_localizations.h"
#include "display/settings/appearance/section_rules.h"
#include "display/settings/settings_logging.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

QString checkoutTr(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

QuickCashDialog::QuickCashDialog(QString title, QStringList entries, KitDialogHostLookup alerts,
                                 std::function<void(QString)> saved, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      texts_(std::move(entries)),
      alerts_(std::move(alerts)),
      saved_(std::move(saved)) {
  show();
}

QUrl QuickCashDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/QuickCashOverlay.qml"));
}

// Rebuilds the model from texts_. Adding and removing call it because the number of fields
// changes; edit() does not, and returns the cleaned text to its caller instead.
void QuickCashDialog::show() {
  std::vector<SettingsEntryRow> rows;
  for (const QString& text : texts_) rows.push_back({text});
  entries_.setRecords(std::move(rows));
}

QString QuickCashDialog::hint(int index) const {
  return AppLocalizations::instance().format(QStringLiteral("settingsCheckoutEnterNominal"), {{"n", index}});
}

// Typing "12a0" stores and answers "120". An index outside the list changes nothing and answers an
// empty string.
QString QuickCashDialog::edit(int index, const QString& text) {
  if (index < 0 || index >= texts_.size()) return QString();
  texts_[index] = SectionRules::digitsOnly(text);
  return texts_[index];
}

void QuickCashDialog::remove(int index) {
  if (index < 0 || index >= texts_.size()) return;
  texts_.removeAt(index);
  show();
}

void QuickCashDialog::add() {
  if (!SectionRules::quickCashMayAdd(texts_)) return;
  texts_ << QString();
  show();
}

bool QuickCashDialog::save() {
  // Once the dialog is closed a further save is refused, so a double tap hands on the amounts
  // once.
  if (!isOpen()) return false;
  const SectionRules::QuickCashSaved result = SectionRules::quickCashSaved(texts_);
  // The refusal is read without a check, so quickCashSaved must set it whenever it gives no value.
  // Without a host the alert is left out, but the save is still refused.
  if (!result.value) {
    if (KitDialogHost* host = alerts_ ? alerts_() : nullptr) {
      host->raise(std::make_shared<KitAlertDialog>(checkoutTr(u"settingsCheckoutError"),
                                                   AppLocalizations::instance().text(*result.refusal),
                                                   checkoutTr(u"settingsControlsOk"), true));
    }
    return false;
  }
  // The callback is moved to a local before close(), so it can still run if closing releases the
  // dialog, and saved_ is left empty.
  const auto saved = std::exchange(saved_, {});
  close();
  if (saved) saved(*result.value);
  return true;
}

// The base is initialised first, so it reads *bloc before the pointer is moved into bloc_. The
// pointer must not be null.
CheckoutSectionController::CheckoutSectionController(std::shared_ptr<AppearanceSettingsBloc> bloc,
                                                     KitDialogHostLookup host, QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), host_(std::move(host)) {}

void CheckoutSectionController::openQuickCash() {
  const std::optional<CBaseConfig>& row = bloc_->state().config;
  // The machine's current row may belong to another section; without this check the amounts would
  // be read from and written to that one.
  if (!row || row->keyName != appearanceSettingsRowKey(AppearanceSettings::checkout)) return;
  const Json section = bloc_->sectionObject();
  const QString stored = section.contains("quick_cash_nominal") ? json::textForm(section["quick_cash_nominal"]) : QString();
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) {
    qCWarning(lcDisplaySettings) << "no window to show the quick cash amounts in";
    return;
  }
  const QString title = checkoutTr(u"settingsCheckoutQuickCashNominal");
  std::shared_ptr<AppearanceSettingsBloc> bloc = bloc_;
  // The callback holds the machine and not this controller, so saving works even if the page has
  // gone meanwhile.
  host->raise(std::make_shared<QuickCashDialog>(title, SectionRules::quickCashEntries(stored), host_,
                                                [bloc](QString value) {
                                                  bloc->changeSetting(QStringLiteral("quick_cash_nominal"), value);
                                                }));
}
