/*
 * Relays the machine's state changes to QML; the connection ends with either object.
 */
#include "ui_kit/bloc_controller.h"

#include "core/bloc/bloc_base.h"

BlocController::BlocController(BlocBase& bloc, QObject* parent) : QObject(parent) {
  connect(&bloc, &BlocBase::stateChanged, this, [this] {
    refresh();
    emit stateChanged();
  });
}
