/*
 * Puts a destructive deletion behind two gates, a confirmation and then an access PIN, and reports
 * on it through one mark and one text. tap() claims the tile with busy_ and raises the question,
 * answered() either releases it or spawns deleteInventory(), and end() frees it for the next tap.
 * The dialog's callback and the coroutine both hold a QPointer, since the tile may be destroyed
 * while they wait.
 */
#include "display/settings/appearance/yorv/yorv_inventory_tile.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString inventoryTr(const QString& key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(key, args);
}

}  // namespace

YorvInventoryTile::YorvInventoryTile(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void YorvInventoryTile::tap() {
  if (busy_) return;
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  // Set before the dialog is raised, so a second tap during the question stops at the guard above.
  busy_ = true;
  emit changed();
  QPointer<YorvInventoryTile> self(this);
  KitConfirmDialog::Look look;
  look.emphasis = KitConfirmDialog::Emphasis::Danger;
  look.cancelFirst = true;
  const bool raised = host->raise(std::make_shared<KitConfirmDialog>(
      inventoryTr(QStringLiteral("yorvSettingsDeleteInventory")),
      inventoryTr(QStringLiteral("yorvSettingsDeleteInventoryQuestion")),
      inventoryTr(QStringLiteral("yorvSettingsDeleteInventoryConfirm")), inventoryTr(QStringLiteral("buttonCancel")),
      look, [self](bool confirmed) {
        if (self) self->answered(confirmed);
      }));
  // Without a raised dialog no answer comes, and busy_ would otherwise stay set and block later
  // taps.
  if (!raised) end();
}

void YorvInventoryTile::answered(bool confirmed) {
  if (!confirmed) {
    end();
    return;
  }
  spawnGuarded([this] { return deleteInventory(); }, lcDisplaySettings(),
               QStringLiteral("SettingsAppearanceYorvThemeClearButtons"), QStringLiteral("_deleteInventory"));
}

QCoro::Task<> YorvInventoryTile::deleteInventory() {
  QPointer<YorvInventoryTile> self(this);
  AccessPinOptions options;
  options.askPassowrd = true;
  // A missing access port counts as a refusal through the short circuit, so the deletion needs a
  // PIN port that grants it.
  const bool granted = services_.accessPin && co_await services_.accessPin->showAccessToFeatureDialog(
                                                   {&ApplicationRights::posInterfaceSettings}, options);
  if (!self) co_return;
  if (!granted || !services_.deletion) {
    end();
    co_return;
  }
  // Changed only once access is granted: a refused PIN leaves the mark and text of the previous
  // run.
  mark_ = Mark::Progress;
  detail_.clear();
  emit changed();
  const InventoryDeletion deletion = services_.deletion();
  const InventoryDeletion::Outcome outcome = co_await deletion.run([self](int sent) {
    if (!self) return;
    self->detail_ = inventoryTr(QStringLiteral("yorvSettingsDeleteInventorySent"), {{QStringLiteral("count"), sent}});
    emit self->changed();
  });
  if (!self) co_return;
  // An error does not discard the count: a run that deleted 40 rows and then failed shows Failed
  // with both 40 and the error text. The changed() in end() announces this mark and text together
  // with the cleared busy_.
  mark_ = outcome.error ? Mark::Failed : Mark::Done;
  const QVariantMap args{{QStringLiteral("count"), outcome.deleted},
                         {QStringLiteral("error"), outcome.error.value_or(QString())}};
  detail_ = inventoryTr(outcome.error ? QStringLiteral("yorvSettingsDeleteInventoryFailed")
                                      : QStringLiteral("yorvSettingsDeleteInventorySent"),
                        args);
  if (outcome.error) qCWarning(lcDisplaySettings).noquote() << "Delete inventory stopped:" << *outcome.error;
  end();
}

void YorvInventoryTile::end() {
  busy_ = false;
  emit changed();
}
