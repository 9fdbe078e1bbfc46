#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class VelmarTextController;

// The Quenda discount keypad: an amount typed cash-register style from the
// zero amount, reported either as a percent (never above 100: the dialog is
// shaken instead) or as an amount. Zero reports nothing.
class QuendaDiscountCalculatorState : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller CONSTANT)

 public:
  explicit QuendaDiscountCalculatorState(QObject* parent = nullptr);

  VelmarTextController* controller() const { return field_; }

  Q_INVOKABLE void pressDigit(int digit);
  Q_INVOKABLE void pressBackspace();
  Q_INVOKABLE void pressPercent();
  Q_INVOKABLE void pressAmount();

 signals:
  void shakeRequested();
  // Comes before the chosen value, so the dialog is gone when its owner hears it.
  void closeRequested();
  void percentChosen(double percent);
  void amountChosen(double amount);

 private:
  double value() const;

  VelmarTextController* field_;
  bool firstKey_ = true;
};
