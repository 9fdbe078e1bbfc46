#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class VelmarTextController;

// The four-column key pad on a caller's field and form: free-form digits,
// "X" back-space, "C" clear and "E" enter, which goes ahead only when the
// caller's form is valid.
class CustomCalculatorKeys : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller WRITE setController NOTIFY controllerChanged)

 public:
  explicit CustomCalculatorKeys(QObject* parent = nullptr);

  VelmarTextController* controller() const;
  void setController(VelmarTextController* controller);

  // Sixteen labels in grid order; "" for an empty cell.
  Q_INVOKABLE static QStringList labels();
  Q_INVOKABLE void pressKey(const QString& label);
  // Enter: with a valid form the dialog closes and then the done callback runs.
  Q_INVOKABLE void pressEnter(bool formValid);

 signals:
  void controllerChanged();
  void closeRequested();
  void done();

 private:
  QPointer<VelmarTextController> given_;
  VelmarTextController* own_;
};
