#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The second edition's amount entry, raised through the dialog host: the
// kit's Quenda calculator with its "OK" key under a title, a hint in the
// empty field and the currency symbol before the typed amount. "OK" hands
// the amount on and closes it; a tap beside it closes it without one.
class QuendaAmountDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)

 public:
  QuendaAmountDialog(QString title, QString hint, std::function<void(double amount)> entered,
                     QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString hint() const { return hint_; }

  // "OK" with the typed amount; once only.
  Q_INVOKABLE void enter(double amount);
  Q_INVOKABLE void tapOutside() { close(); }

 private:
  QString title_;
  QString hint_;
  std::function<void(double)> entered_;
};
