#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "display/kiosk/screens/tips/kiosk_tip_calculator.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The kiosk's custom-tip calculator, raised through the dialog host by the
// tips page: the field, the hint of a percent, the two mode keys and the
// keypad. Next hands the typed tip to the page and closes it; the page also
// closes it when its tip question goes away.
class KioskTipCalculatorDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString fieldText READ fieldText NOTIFY entryChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY entryChanged)
  Q_PROPERTY(bool percentMode READ percentMode NOTIFY entryChanged)
  Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)

 public:
  struct Hooks {
    // Every key that keeps the session going.
    std::function<void()> touched;
    // The calculator's mode becomes the page's ("%" or the currency).
    std::function<void(QString mode)> modeKept;
    std::function<void(KioskTipCalculator::Tip tip)> chosen;
  };

  KioskTipCalculatorDialog(KioskTipCalculator calculator, Hooks hooks, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString fieldText() const { return calculator_.fieldText(); }
  QString hint() const { return calculator_.hint(); }
  bool percentMode() const { return calculator_.percentMode(); }
  QString currencySymbol() const { return currency_; }
  const KioskTipCalculator& calculator() const { return calculator_; }

  // A keypad key by its label: "1" to "9", "0", ".00", "clear".
  Q_INVOKABLE void press(const QString& key);
  Q_INVOKABLE void chooseMode(const QString& symbol);
  Q_INVOKABLE void backspace();
  Q_INVOKABLE void next();
  // A key from a keyboard (Qt's key code and text): digits as on the
  // keypad, Backspace, Enter as Next. False when the key means nothing here.
  Q_INVOKABLE bool typed(int key, const QString& text);

 signals:
  void entryChanged();

 private:
  void kept();

  KioskTipCalculator calculator_;
  QString currency_;
  Hooks hooks_;
};
