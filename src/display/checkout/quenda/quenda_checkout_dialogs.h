#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/inputs/velmar_text_controller.h"

// The number dialogs of the second edition's checkout, raised through the
// dialog host: the cash and the card amount, the split count and the tax
// exemption number. Each is the kit's Quenda calculator on the dialog's
// own field; "OK" with a positive amount hands the field's text to the
// opener, which decides whether the dialog closes. A tap beside it closes
// it without an answer.
class QuendaNumberDialog : public KitOverlayDialog, public std::enable_shared_from_this<QuendaNumberDialog> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
  // Money entry: digits come in from the right, with the ".00" key.
  Q_PROPERTY(bool money READ money CONSTANT)
  Q_PROPERTY(VelmarTextController* field READ field CONSTANT)
  // The cash dialog's one-touch sums, as shown.
  Q_PROPERTY(QStringList quickCash READ quickCash NOTIFY quickCashChanged)

 public:
  struct Options {
    QString title;
    QString hint;
    bool money = false;
    // The field's text on opening.
    QString text;
    // "OK": the field's text.
    std::function<void(QuendaNumberDialog&, QString)> confirmed;
    // Every change of the typed text; answers the text to show instead, or
    // the same.
    std::function<QString(QString)> typed;
  };
  explicit QuendaNumberDialog(Options options, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return options_.title; }
  QString hint() const { return options_.hint; }
  bool money() const { return options_.money; }
  VelmarTextController* field() { return &field_; }
  QStringList quickCash() const { return quickCashLabels_; }

  void setHint(QString hint);
  // The one-touch sums and their labels; a tap puts the sum with two
  // decimals into the field and confirms it.
  void setQuickCash(std::vector<double> amounts, QStringList labels);

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void tapQuickCash(int index);
  Q_INVOKABLE void tapOutside() { close(); }

 signals:
  void hintChanged();
  void quickCashChanged();

 private:
  Options options_;
  VelmarTextController field_;
  std::vector<double> quickCashAmounts_;
  QStringList quickCashLabels_;
  bool rewriting_ = false;
};

// The percent-or-amount calculators of the second edition's checkout: the
// discount calculator (which refuses a percent above 100 by shaking) or
// the service calculator under its title. Either answer closes it.
class QuendaValueDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool discount READ discount CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  QuendaValueDialog(bool discount, QString title, std::function<void(double value, bool percent)> chosen,
                    QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  bool discount() const { return discount_; }
  QString title() const { return title_; }

  Q_INVOKABLE void choose(double value, bool percent);
  Q_INVOKABLE void tapOutside() { close(); }

 private:
  bool discount_ = false;
  QString title_;
  std::function<void(double, bool)> chosen_;
};
