#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class VelmarTextController;

// The digit pad of the Quenda calculator and its entry form, on the
// caller's field. In fixed-decimal entry the first digit replaces whatever
// the caller put in the field; "OK" passes only a positive amount and then
// empties the field. A PIN pad's "OK" passes any digits typed, "0000" too
// (a PIN is a text of digits, not an amount).
class QuendaDigitsState : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(bool fixedDecimals MEMBER fixedDecimals_ NOTIFY labelsChanged)
  Q_PROPERTY(bool pin MEMBER pin_ NOTIFY pinChanged)
  Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)

 public:
  explicit QuendaDigitsState(QObject* parent = nullptr);

  VelmarTextController* controller() const;
  void setController(VelmarTextController* controller);
  QStringList labels() const;

  Q_INVOKABLE void pressKey(const QString& label);
  Q_INVOKABLE void pressBackspace();
  Q_INVOKABLE void longPressBackspace();
  // A key of a keyboard or a wedge reader (Qt's key code and its text): a
  // digit types as its key does, Backspace deletes, Escape empties, Return
  // or Enter is "OK". True when it was the pad's.
  Q_INVOKABLE bool typed(int key, const QString& text);

  // The amount of a shown text: the currency symbol and blanks are dropped
  // wherever they stand; nothing when what is left is no number.
  static std::optional<double> amountOf(const QString& shown, const QString& currencySymbol);

 signals:
  void controllerChanged();
  void labelsChanged();
  void pinChanged();
  // Runs before the field is emptied, so the owner can still read it.
  void okPressed();

 private:
  void pressOk();

  QPointer<VelmarTextController> given_;
  VelmarTextController* own_;
  bool fixedDecimals_ = false;
  bool pin_ = false;
  bool firstKey_ = true;
};
