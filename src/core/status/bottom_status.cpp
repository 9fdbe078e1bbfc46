#include "core/status/bottom_status.h"

BottomStatus BottomStatus::empty() {
  BottomStatus status;
  status.type.display = true;
  return status;
}

BottomStatus BottomStatus::error(const QString& text) {
  BottomStatus status;
  status.type.text = text;
  status.type.icon = QStringLiteral("error");
  status.type.display = true;
  status.color = QStringLiteral("red");
  return status;
}
