#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>

class VelmarTextController;

// What the Velmar edition's number panel does with its keys. The entry
// field's text is the only value; `hasText` decides whether back-space, "C"
// and confirm show, and a percent never goes past 100.
class VelmarCalculatorState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // The owner's text holder; without one the panel keeps its own. Read once, at start.
  Q_PROPERTY(VelmarTextController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(bool alwaysShowActions MEMBER alwaysShowActions_)
  Q_PROPERTY(bool fixedDecimals MEMBER fixedDecimals_)
  Q_PROPERTY(bool startWithPercent MEMBER startWithPercent_)
  // Free-form entry: the longest text; 0 for none.
  Q_PROPERTY(int lengthLimitDigits MEMBER lengthLimitDigits_)
  Q_PROPERTY(bool allowZeroInStart MEMBER allowZeroInStart_)
  Q_PROPERTY(bool isWeight MEMBER isWeight_)
  Q_PROPERTY(bool hasText READ hasText NOTIFY shownChanged)
  Q_PROPERTY(bool percent READ percent NOTIFY shownChanged)

 public:
  explicit VelmarCalculatorState(QObject* parent = nullptr);

  VelmarTextController* controller() const;
  void setController(VelmarTextController* controller);
  bool hasText() const { return hasText_; }
  bool percent() const { return percent_; }

  void classBegin() override {}
  void componentComplete() override { start(); }
  // Takes the parameters as set; runs once.
  void start();

  // The sixteen cells of the 4 × 4 grid: [{kind: "digit"|"backspace"|"clear"|"confirm"|"empty", digit,
  // action}]. An action key shows only while `hasText`; hidden, it leaves its cell empty.
  Q_INVOKABLE QVariantList cells() const;
  Q_INVOKABLE void onNumberClicked(int digit);
  Q_INVOKABLE void onDeleteClicked(bool isAllDelete = false);
  Q_INVOKABLE void confirm();
  // The percent-or-amount switch.
  Q_INVOKABLE void setPercent(bool percent);

 signals:
  void controllerChanged();
  void shownChanged();
  void confirmed(const QString& text, bool percent);

 private:
  void textChanged();
  void capPercent();

  QPointer<VelmarTextController> given_;
  VelmarTextController* own_;
  bool started_ = false;
  bool alwaysShowActions_ = false;
  bool fixedDecimals_ = false;
  bool startWithPercent_ = false;
  int lengthLimitDigits_ = 0;
  bool allowZeroInStart_ = false;
  bool isWeight_ = false;
  bool hasText_ = false;
  bool percent_ = false;
};
