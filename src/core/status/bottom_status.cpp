#include "core/status/bottom_status.h"

BottomStatusType BottomStatusType::printed(const QString& text, bool failure) {
  BottomStatusType type;
  type.text = text;
  type.icon = QStringLiteral("print");
  type.display = failure;
  type.print = true;
  type.forwardToInfo = true;
  return type;
}

BottomStatus BottomStatus::empty() {
  BottomStatus status;
  status.type.display = false;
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

BottomStatus BottomStatus::syncWarning(const QString& text, qint64 ms) {
  BottomStatus status;
  status.type.text = text;
  status.type.icon = QStringLiteral("sync");
  status.type.display = true;
  status.color = QStringLiteral("red");
  status.displayTimeMs = ms;
  status.clearAfter = true;
  return status;
}
