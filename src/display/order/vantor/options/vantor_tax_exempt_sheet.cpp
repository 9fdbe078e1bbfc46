/*
 * Checks the two exemption fields and sends the exemption as one reason text.
 * openVantorTaxExempt() asks the right and raises the sheet; typing and accepting both go through
 * check(), so they apply the same rule.
 */
#include "display/order/vantor/options/vantor_tax_exempt_sheet.h"

#include "core/l10n/app_localizations.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace VantorTaxExemptRules {

// Name " City School " with ID "A12" gives "A12 City School".
QString reason(const QString& name, const QString& id) {
  return id.trimmed() + QLatin1Char(' ') + name.trimmed();
}

}  // namespace VantorTaxExemptRules

VantorTaxExemptSheet::VantorTaxExemptSheet(std::function<void(TaxExemptEvent)> send, QObject* parent)
    : KitOverlayDialog(parent), send_(std::move(send)) {}

QUrl VantorTaxExemptSheet::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/options/VantorTaxExemptPanel.qml"));
}

// Tests both fields each time, so both messages can show at once. Blanks alone count as empty.
bool VantorTaxExemptSheet::check(const QString& name, const QString& id) {
  const QString empty = AppLocalizations::instance().text(u"orderOrderCheckoutScreenActionsTaxExemptEmpty");
  nameError_ = name.trimmed().isEmpty() ? empty : QString();
  idError_ = id.trimmed().isEmpty() ? empty : QString();
  emit changed();
  return nameError_.isEmpty() && idError_.isEmpty();
}

void VantorTaxExemptSheet::typed(const QString& name, const QString& id) {
  check(name, id);
}

void VantorTaxExemptSheet::accept(const QString& name, const QString& id) {
  // A second accept on a closed sheet sends nothing.
  if (!isOpen() || !check(name, id)) return;
  // Copied because close() may release the sheet; after it no member is touched.
  const std::function<void(TaxExemptEvent)> send = send_;
  close();
  if (send) send(TaxExemptEvent{VantorTaxExemptRules::reason(name, id)});
}

QCoro::Task<> openVantorTaxExempt(KitDialogHostLookup host, std::shared_ptr<AccessPinPort> accessPin,
                                  std::function<void(TaxExemptEvent)> send) {
  if (!accessPin) co_return;
  if (!co_await accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderTaxExempt})) co_return;
  // Looked up after the wait, so the sheet is raised on the host there is now.
  KitDialogHost* shown = host ? host() : nullptr;
  if (shown) shown->raise(std::make_shared<VantorTaxExemptSheet>(std::move(send)));
}
