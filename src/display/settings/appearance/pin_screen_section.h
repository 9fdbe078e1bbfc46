#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/settings/appearance/setting_dialogs.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

struct PinScreenSectionServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  KitDialogHostLookup dialogHost;
  // The dialog a picture comes from, and the views built again after a
  // typed address.
  SettingsPicturePick pickPicture;
  std::function<void()> restartViews;
};

// The PIN screen section: its background picture and whether the system's
// bars stay visible. The machine tells the UI state of the tap bar once the
// write has reached the local database.
//
// Lives per page; the appearance machine outlives it.
class PinScreenSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the PIN screen section")
  Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY stateChanged)
  Q_PROPERTY(bool showTapBar READ showTapBar NOTIFY stateChanged)

 public:
  explicit PinScreenSectionController(PinScreenSectionServices services, QObject* parent = nullptr);

  QString imageUrl() const;
  bool showTapBar() const;

  Q_INVOKABLE void openImage();
  Q_INVOKABLE void setShowTapBar(bool on);

 private:
  bool ready() const;

  PinScreenSectionServices services_;
};

// The AI section: the kiosk's API key, shown masked and edited in a field
// that hides it.
class AiSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the AI section")
  Q_PROPERTY(QString maskedKey READ maskedKey NOTIFY stateChanged)

 public:
  AiSectionController(std::shared_ptr<AppearanceSettingsBloc> bloc, KitDialogHostLookup host,
                      QObject* parent = nullptr);

  // One "•" per character, at most twelve; empty for no key.
  QString maskedKey() const;
  Q_INVOKABLE void openKey();

 private:
  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  KitDialogHostLookup host_;
};
