#include "app/gui/interface_state.h"

#include "app/gui/edition_registration.h"

InterfaceState& InterfaceState::instance() {
  static InterfaceState* state = new InterfaceState();
  return *state;
}

InterfaceState::InterfaceState() {
  registerEditions(editions_);
}

void InterfaceState::setCompleted(bool completed) {
  if (completed_ == completed) return;
  completed_ = completed;
  Q_EMIT changed();
}

void InterfaceState::setCustomerDisplay(bool customerDisplay) {
  if (customerDisplay_ == customerDisplay) return;
  customerDisplay_ = customerDisplay;
  Q_EMIT changed();
}

void InterfaceState::setEdition(AppInterface edition) {
  if (edition_ == edition) return;
  edition_ = edition;
  Q_EMIT changed();
}

void InterfaceState::setLight(bool light) {
  if (light_ == light) return;
  light_ = light;
  Q_EMIT changed();
}

void InterfaceState::setBuildVersion(const QString& address) {
  if (buildVersion_ == address) return;
  buildVersion_ = address;
  Q_EMIT changed();
}

void InterfaceState::follow(const UIState& state) {
  setEdition(state.modeInterface);
  setLight(state.appBrightness == AppBrightness::light);
  if (state.status == UIBlocStatus::completed) setCompleted(true);
  if (state.status == UIBlocStatus::loading) setCompleted(false);
  // The status bar offers the newer build while one is known.
  setBuildVersion(state.buildVersion.value_or(QString()));
}

void InterfaceState::resetForTests() {
  completed_ = false;
  customerDisplay_ = false;
  edition_ = AppInterface::velmarpos;
  light_ = true;
  buildVersion_.clear();
  Q_EMIT changed();
}
