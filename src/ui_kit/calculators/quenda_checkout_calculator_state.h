#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QStringList>

class VelmarTextController;

// The Quenda checkout amount panel: it owns its field and reports the typed
// number through "OK", "%" and "$". A percent above 100 is refused by
// shaking the field.
class QuendaCheckoutCalculatorState : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller CONSTANT)
  Q_PROPERTY(bool okMode MEMBER okMode_ NOTIFY labelsChanged)
  Q_PROPERTY(bool freeForm MEMBER freeForm_ NOTIFY labelsChanged)
  Q_PROPERTY(bool hasAmountCallback MEMBER hasAmountCallback_)
  Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)

 public:
  explicit QuendaCheckoutCalculatorState(QObject* parent = nullptr);

  VelmarTextController* controller() const { return field_; }
  // Always twelve: "1" to "9", ".00", "0", then "OK" in OK mode or an empty
  // cell. In free-form entry the ".00" cell is empty.
  QStringList labels() const;

  // A key of the grid by its label.
  Q_INVOKABLE void pressKey(const QString& label);
  Q_INVOKABLE void pressBackspace();
  Q_INVOKABLE void pressPercent();
  Q_INVOKABLE void pressAmount();

 signals:
  void labelsChanged();
  void confirmed(double amount);
  void percentChosen(double percent);
  void amountChosen(double amount);
  void shakeRequested();

 private:
  double amount() const;

  VelmarTextController* field_;
  bool okMode_ = false;
  bool freeForm_ = false;
  bool hasAmountCallback_ = false;
};
