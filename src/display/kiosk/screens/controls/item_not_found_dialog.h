#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/clock.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// "There is no items" after a code or search that found nothing: closes by
// itself five seconds after it opens, or at "OK", which ends its time so
// that it never closes anything else later.
class ItemNotFoundDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  static constexpr qint64 kOpenMs = 5'000;
  explicit ItemNotFoundDialog(QObject* parent = nullptr);
  ~ItemNotFoundDialog() override;
  QUrl source() const override;
  void dismiss() override { ok(); }
  Q_INVOKABLE void ok();

 private:
  std::unique_ptr<Clock::Alarm> alarm_;
};
