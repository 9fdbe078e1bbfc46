#pragma once

#include <QObject>

#include "core/layout/app_interface.h"

// What the kit reads of the interface state: the edition and whether the
// brightness is light. The shell answers from the interface state machine
// and emits `changed` when either moves.
class UiAppearance : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual AppInterface edition() const = 0;
  virtual bool lightBrightness() const = 0;
  virtual bool loaded() const = 0;

 signals:
  void changed();
};
