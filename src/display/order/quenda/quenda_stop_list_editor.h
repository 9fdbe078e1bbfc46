#pragma once

// The second edition's stop-list editor of one menu item: whether it is
// counted ("Countable") and how many portions are on hand. It keeps its
// edits until Apply, which hands them to the order engine only when the last
// edit left them different from what the item had; Cancel and a tap beside
// it send nothing.

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "data/models/s_item.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class QuendaStopListEditor {
 public:
  QuendaStopListEditor(SItem item, bool countable);

  const QString& quantity() const { return quantity_; }
  bool countable() const { return countable_; }
  bool changed() const { return changed_; }
  // Minus is drawn greyed while the text reads below 1 or not at all.
  bool minusGreyed() const;

  // A typed text: only its digits are kept.
  void type(const QString& text);
  void plus();
  void minus();
  void setCountable(bool on);

  // The engine's event of an Apply, none while nothing changed.
  std::optional<OrderSItemAndStopListChanged> applied() const;

 private:
  void quantityChanged();

  SItem item_;
  bool initialCountable_;
  QString quantity_;
  bool countable_;
  bool changed_ = false;
};

class QuendaStopListDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by a menu item's stop-list badge")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString picture READ picture CONSTANT)
  Q_PROPERTY(QString quantity READ quantity NOTIFY changed)
  Q_PROPERTY(bool countable READ countable NOTIFY changed)
  Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY changed)
  Q_PROPERTY(bool minusGreyed READ minusGreyed NOTIFY changed)

 public:
  QuendaStopListDialog(SItem item, bool countable, QString priceText,
                       std::function<void(OrderSItemAndStopListChanged)> apply, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString picture() const { return picture_; }
  QString quantity() const { return editor_.quantity(); }
  bool countable() const { return editor_.countable(); }
  bool applyEnabled() const { return editor_.changed(); }
  bool minusGreyed() const { return editor_.minusGreyed(); }
  const QuendaStopListEditor& editor() const { return editor_; }

  Q_INVOKABLE void type(const QString& text);
  Q_INVOKABLE void plus();
  Q_INVOKABLE void minus();
  Q_INVOKABLE void setCountable(bool on);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void changed();

 private:
  QuendaStopListEditor editor_;
  QString title_;
  QString picture_;
  std::function<void(OrderSItemAndStopListChanged)> apply_;
};

// Raises the editor over the dialog host; false when no window could show it.
bool openQuendaStopList(const KitDialogHostLookup& host, SItem item, bool countable, QString priceText,
                        std::function<void(OrderSItemAndStopListChanged)> apply);
