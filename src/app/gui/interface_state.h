#pragma once

#include <QObject>
#include <QString>

#include "core/layout/edition/edition_catalog.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/settings/ui_bloc.h"
#include "ui_kit/ui_appearance.h"

// What the root view reads of the interface state: the edition, the
// brightness, whether the state has loaded and the address of a newer build.
// The settings feature keeps it current. The kit's theme follows it; on the
// customer display it never counts as loaded, so the theme stays light.
class InterfaceState : public UiAppearance {
  Q_OBJECT
  Q_PROPERTY(bool completed READ completed NOTIFY changed)
  Q_PROPERTY(bool customerDisplay READ customerDisplay NOTIFY changed)
  Q_PROPERTY(int edition READ editionIndex NOTIFY changed)
  Q_PROPERTY(bool light READ light NOTIFY changed)
  Q_PROPERTY(QString buildVersion READ buildVersion NOTIFY changed)

 public:
  static InterfaceState& instance();

  bool completed() const { return completed_; }
  int editionIndex() const { return static_cast<int>(edition_); }
  bool light() const { return light_; }
  QString buildVersion() const { return buildVersion_; }

  bool customerDisplay() const { return customerDisplay_; }

  AppInterface edition() const override { return edition_; }
  // The description of the shown edition, as the shell registered it.
  const Edition& description() const { return editions_.of(edition_); }
  const Edition& descriptionOf(AppInterface edition) const { return editions_.of(edition); }
  // The shown edition's description, as the screens' services take it.
  static const Edition& shownEdition() { return instance().description(); }
  bool lightBrightness() const override { return light_; }
  bool loaded() const override { return completed_ && !customerDisplay_; }

  void setCompleted(bool completed);
  void setCustomerDisplay(bool customerDisplay);
  void setEdition(AppInterface edition);
  void setLight(bool light);
  void setBuildVersion(const QString& address);
  // Takes what the interface state machine shows. A failed read keeps the
  // theme that was loaded.
  void follow(const UIState& state);

  void resetForTests();

 private:
  InterfaceState();
  EditionCatalog editions_;
  bool completed_ = false;
  bool customerDisplay_ = false;
  AppInterface edition_ = AppInterface::velmarpos;
  bool light_ = true;
  QString buildVersion_;
};
