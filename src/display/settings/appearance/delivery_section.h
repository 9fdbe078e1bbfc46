#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>

#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The delivery section: the board's required client fields, its two
// notification sounds, the reminder's interval, printing a new delivery and
// the cooking delays it offers, each written into "interface.delivery".
//
// Lives per page; the appearance machine outlives it.
class DeliverySectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the delivery section")
  Q_PROPERTY(QString interval READ interval NOTIFY stateChanged)
  Q_PROPERTY(bool printNewDelivery READ printNewDelivery NOTIFY stateChanged)

 public:
  DeliverySectionController(std::shared_ptr<AppearanceSettingsBloc> bloc, KitDialogHostLookup host,
                            QObject* parent = nullptr);

  QString interval() const { return text("interval_notification"); }
  bool printNewDelivery() const { return text("print_new_delivery_switch") == QLatin1String("1"); }

  Q_INVOKABLE void openRequiredFields();
  Q_INVOKABLE void openSound(bool newDelivery);
  Q_INVOKABLE void openInterval();
  Q_INVOKABLE void setPrintNewDelivery(bool on);
  Q_INVOKABLE void openDelays();

  // "notification1" to "notification9".
  static QStringList soundNames();

 private:
  bool ready() const;
  QString text(const char* key) const;
  void store(const QString& key, const QString& value);
  void raise(std::shared_ptr<KitOverlayDialog> dialog);

  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  KitDialogHostLookup host_;
};
