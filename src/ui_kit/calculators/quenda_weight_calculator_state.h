#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class VelmarTextController;

// The Quenda weight keypad: three decimals, starting from one unit, which
// the first digit replaces.
class QuendaWeightCalculatorState : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller CONSTANT)

 public:
  explicit QuendaWeightCalculatorState(QObject* parent = nullptr);

  VelmarTextController* controller() const { return field_; }

  Q_INVOKABLE void pressDigit(int digit);
  // Drops the last digit as the weight keys shift (1.250 gives 0.125).
  Q_INVOKABLE void pressBackspace();
  Q_INVOKABLE void pressOk();

 signals:
  void closeRequested();
  void confirmed(const QString& weight);

 private:
  VelmarTextController* field_;
  bool firstKey_ = true;
};
