#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// Raises `dialog` on the window `lookup` finds; without one it logs that
// `what` had no window and answers false.
bool raiseOrderDialog(const KitDialogHostLookup& lookup, std::shared_ptr<KitOverlayDialog> dialog, const char* what);

// A question of the order screen with two answers ("Do you want to save the
// changes?", "Open Shift"): "no" first, "yes" drawn full. A tap beside it
// closes it with no answer.
class OrderQuestionDialog : public KitConfirmDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order screen")

 public:
  OrderQuestionDialog(QString title, QString message, QString noText, QString yesText,
                      std::function<void(bool yes)> answered, QObject* parent = nullptr);

  QString noText() const { return cancelText(); }
  QString yesText() const { return confirmText(); }

  Q_INVOKABLE void answer(bool yes) { yes ? confirm() : cancel(); }
};

// The weight of a weighed item on the calculator, from "1.0", or a line's
// quantity from the quantity it has. A non-empty entry is handed on; the
// dialog closes either way.
class OrderWeightDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order screen for a weighed item")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString startText READ startText CONSTANT)
  Q_PROPERTY(bool weight READ weight CONSTANT)

 public:
  OrderWeightDialog(QString title, std::function<void(QString)> entered, QString startText = QStringLiteral("1.0"),
                    bool weight = true, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QString startText() const { return startText_; }
  bool weight() const { return weight_; }

  Q_INVOKABLE void enter(const QString& text);

 private:
  QString title_;
  std::function<void(QString)> entered_;
  QString startText_;
  bool weight_ = true;
};

// The price of an open-price item: the card price keyed in on the pin pad,
// with the cash price it stands for (the card price over the card-to-cash
// factor) beside it. The pad's result key hands the typed text on and
// closes it; a tap beside it closes it without a price.
class OpenPriceCalcualtor : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order screen for an open-price item")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString cashPrice READ cashPrice NOTIFY changed)

 public:
  OpenPriceCalcualtor(QString title, double factor, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QString cashPrice() const { return cashPrice_; }
  // The typed text once the result key was pressed, none before or without.
  const std::optional<QString>& entered() const { return entered_; }

  // The pad's text changed.
  Q_INVOKABLE void type(const QString& cardPrice);
  Q_INVOKABLE void submit(const QString& cardPrice);

 signals:
  void changed();

 private:
  QString title_;
  double factor_ = 1;
  QString cashPrice_;
  std::optional<QString> entered_;
};
