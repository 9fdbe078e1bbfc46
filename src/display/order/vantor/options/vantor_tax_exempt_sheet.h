#pragma once

// The Vantor tax exemption: the exempt customer's name and ID card number.
// Each field refuses an empty text with "Field is empty" while typing;
// "Accept" with both filled closes the sheet and hands the exemption on;
// "Deny" or a dismissal close it and hand nothing on.

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/checkout/new_order_checkout_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;

namespace VantorTaxExemptRules {
// The reason the checkout engine stores: the ID card number, as the main
// order page's exemption sends it, followed by the customer's name.
QString reason(const QString& name, const QString& id);
}  // namespace VantorTaxExemptRules

class VantorTaxExemptSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order options")
  // changed: the fields' messages.
  Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
  Q_PROPERTY(QString idError READ idError NOTIFY changed)

 public:
  explicit VantorTaxExemptSheet(std::function<void(TaxExemptEvent)> send, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { deny(); }
  QString nameError() const { return nameError_; }
  QString idError() const { return idError_; }

  // Every change of either field checks both.
  Q_INVOKABLE void typed(const QString& name, const QString& id);
  Q_INVOKABLE void accept(const QString& name, const QString& id);
  Q_INVOKABLE void deny() { close(); }

 signals:
  void changed();

 private:
  bool check(const QString& name, const QString& id);

  std::function<void(TaxExemptEvent)> send_;
  QString nameError_;
  QString idError_;
};

// Asks the tax-exempt right, then raises the sheet.
QCoro::Task<> openVantorTaxExempt(KitDialogHostLookup host, std::shared_ptr<AccessPinPort> accessPin,
                                  std::function<void(TaxExemptEvent)> send);
