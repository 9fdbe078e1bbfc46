#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"

class GeneralSettingsBloc;
class OtherSettingsBloc;

struct TovelDisplayOptionsServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  std::shared_ptr<GeneralSettingsBloc> general;
  std::shared_ptr<OtherSettingsBloc> other;
  // The menu icon: the Vantor employee menu takes this page's place.
  std::function<void()> menu;
};

// The Tovel display options: the menu categories grid switch of the order
// section's row. The switch follows the order row once it has loaded and
// stays disabled until then, so that a turn never lands in the row of
// another section the shared machine still holds.
//
// Lives per screen; the machines outlive it.
class TovelDisplayOptionsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings feature for the Tovel display options")
  Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
  Q_PROPERTY(bool gridOn READ gridOn NOTIFY stateChanged)

 public:
  explicit TovelDisplayOptionsController(TovelDisplayOptionsServices services, QObject* parent = nullptr);

  bool ready() const;
  bool gridOn() const;

  Q_INVOKABLE void start();
  Q_INVOKABLE void setGrid(bool on);
  Q_INVOKABLE void openMenu();

  static constexpr const char* kGridKey = "tovel_menu_categories_grid";

 private:
  TovelDisplayOptionsServices services_;
};
