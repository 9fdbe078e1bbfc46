#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class OrderCustomItemBloc;

// "Create a custom item": a name and a price, "Cancel" and "Add Item". The
// form starts empty and so does the custom-item machine's name and price, so
// that an earlier attempt's values never make an item behind empty fields.
// "Add Item" picks the first catalogue, asks for one unit and closes; the
// goods show the machine's refusal, which comes once it has closed.
class VantorCustomItemDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor goods")

 public:
  VantorCustomItemDialog(std::shared_ptr<OrderCustomItemBloc> machine, std::function<void()> added,
                         QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  Q_INVOKABLE void setName(const QString& text);
  // The typed price as far as it reads as one.
  Q_INVOKABLE QString keepPrice(const QString& typed) const;
  Q_INVOKABLE void setPrice(const QString& text);
  Q_INVOKABLE void add();

 private:
  std::shared_ptr<OrderCustomItemBloc> machine_;
  std::function<void()> added_;
};
