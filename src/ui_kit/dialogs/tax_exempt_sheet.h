#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The order's tax exemption as every edition raises it. Without an
// exemption it takes the exempt customer's ID card number (on the
// calculator) or, where the edition asks for it too, the customer's name
// and number (two text fields that each say "Field is empty" while blank);
// with one it asks whether to edit it (the same entry, handed on as an edit)
// or remove it. What the entry becomes is its owner's rule: the sheet hands
// the trimmed texts on, closing first. "Deny", a tap beside it and a
// dismissal close it and hand nothing on.
class TaxExemptSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the screens that exempt an order")
  Q_PROPERTY(bool asksName READ asksName CONSTANT)
  Q_PROPERTY(bool atFoot READ atFoot CONSTANT)
  // changed: the question turning into the entry of an edit, and the
  // fields' messages.
  Q_PROPERTY(bool question READ question NOTIFY changed)
  Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
  Q_PROPERTY(QString idError READ idError NOTIFY changed)

 public:
  // Where the edition draws it: a card in the middle of the window or a
  // sheet along its foot.
  enum class Look { card, foot };

  struct Options {
    bool asksName = false;
    bool exists = false;  // the order has an exemption: edit or remove
    Look look = Look::card;
    std::function<void(QString id, QString name)> applied;
    std::function<void(QString id, QString name)> edited;
    std::function<void()> removed;
  };

  explicit TaxExemptSheet(Options options, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { deny(); }

  bool asksName() const { return options_.asksName; }
  bool atFoot() const { return options_.look == Look::foot; }
  bool question() const { return options_.exists && !editing_; }
  QString nameError() const { return nameError_; }
  QString idError() const { return idError_; }

  // Every change of a field checks both.
  Q_INVOKABLE void typed(const QString& name, const QString& id);
  Q_INVOKABLE void accept(const QString& name, const QString& id);
  Q_INVOKABLE void deny() { close(); }
  Q_INVOKABLE void remove();
  Q_INVOKABLE void edit();

 signals:
  void changed();

 private:
  bool check(const QString& name, const QString& id);

  Options options_;
  bool editing_ = false;
  QString nameError_;
  QString idError_;
};
