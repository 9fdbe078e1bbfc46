#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "ui_kit/dialogs/dravon_keypad.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The Yorv checkout's number entry over the whole window: the calculator
// (a quantity, an amount or a percentage, "Save" hands on a value above 0)
// or the cash-received pad ("Pay" hands on the typed amount once it covers
// what is due). The opener closes it in its answer; "Cancel" and a tap
// beside it close it without one.
class DravonAmountDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(bool boldTitle READ boldTitle CONSTANT)
  Q_PROPERTY(bool cashReceived READ cashReceived CONSTANT)
  Q_PROPERTY(QString display READ display NOTIFY displayChanged)
  // The cash-received pad's due line and whether "Pay" is enabled.
  Q_PROPERTY(QString dueText READ dueText CONSTANT)
  Q_PROPERTY(bool canPay READ canPay NOTIFY displayChanged)

 public:
  struct Calculator {
    QString title;
    DravonKeypad::Kind kind = DravonKeypad::Kind::price;
    QString hint;
    std::optional<double> maxValue;
    std::optional<double> initialValue;
    bool boldTitle = false;
    std::function<void(DravonAmountDialog&, double)> saved;
  };
  explicit DravonAmountDialog(Calculator calculator, QObject* parent = nullptr);
  struct CashReceived {
    double due = 0;
    std::function<void(DravonAmountDialog&, QString)> paid;
  };
  explicit DravonAmountDialog(CashReceived cash, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString hint() const { return hint_; }
  bool boldTitle() const { return boldTitle_; }
  bool cashReceived() const { return cash_.has_value(); }
  QString display() const;
  QString dueText() const;
  bool canPay() const;

  // "1".."9", "0", "00"; "OK" saves.
  Q_INVOKABLE void key(const QString& key);
  Q_INVOKABLE void erase();
  // "Save" of the calculator, "Pay" of the cash-received pad.
  Q_INVOKABLE void save();

 signals:
  void displayChanged();

 private:
  QString title_;
  QString hint_;
  bool boldTitle_ = false;
  DravonKeypad::Calculator calculator_;
  std::function<void(DravonAmountDialog&, double)> saved_;
  std::optional<CashReceived> cash_;
  QString field_;
};
