#pragma once

#include <QtQml/qqml.h>
#include <QQmlParserStatus>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

#include "core/formats/text_edit_value.h"

class VelmarTextController;

// What the kit's pin pad does with its keys. Every key goes through the
// pad's formatters, one after the other, so the display always shows
// formatted text; the pad itself sets no limit.
class VelmarPinPadState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // The owner's text holder; without one the pad keeps its own. Chosen once:
  // a holder handed in after the first key is not picked up.
  Q_PROPERTY(VelmarTextController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(bool withDecimal MEMBER withDecimal_ NOTIFY keysChanged)
  Q_PROPERTY(bool clearOnResult MEMBER clearOnResult_)
  // Shapes the typed digits as an amount field does (fixed decimals or free-form).
  Q_PROPERTY(bool moneyFormat READ moneyFormat WRITE setMoneyFormat)
  Q_PROPERTY(bool moneyFixedDecimals MEMBER moneyFixedDecimals_)
  Q_PROPERTY(int resultIcon MEMBER resultIcon_ NOTIFY keysChanged)

 public:
  using Formatter = std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;

  enum Size { Large, Medium, Small, XSmall };
  Q_ENUM(Size)

  explicit VelmarPinPadState(QObject* parent = nullptr);

  VelmarTextController* controller() const;
  void classBegin() override {}
  void componentComplete() override { locked_ = true; }
  void setController(VelmarTextController* controller);
  void setFormatters(std::vector<Formatter> formatters) { formatters_ = std::move(formatters); }
  bool moneyFormat() const { return moneyFormat_; }
  void setMoneyFormat(bool on) { moneyFormat_ = on; }

  // {width, buttonSize, spacing, fieldSpacing} of a preset size.
  Q_INVOKABLE static QVariantMap sizePreset(int size);
  // The twelve keys in grid order: [{kind: "number"|"delete"|"decimal"|"custom", digit, icon}].
  Q_INVOKABLE QVariantList keys() const;

  Q_INVOKABLE void pressNumber(int digit);
  // Labelled "00", it types "." for the formatters to read as the ".00" step.
  Q_INVOKABLE void pressDecimal();
  Q_INVOKABLE void pressDelete();
  Q_INVOKABLE void longPressDelete();
  Q_INVOKABLE void pressResult();

 signals:
  void controllerChanged();
  void keysChanged();
  void result(const QString& text);

 private:
  void type(const QString& typed);
  void apply(const TextEditValue& candidate);
  std::vector<Formatter> activeFormatters() const;

  QPointer<VelmarTextController> given_;
  VelmarTextController* own_;
  bool locked_ = false;
  bool withDecimal_ = false;
  bool clearOnResult_ = false;
  bool moneyFormat_ = false;
  bool moneyFixedDecimals_ = true;
  int resultIcon_ = 0xE910;
  std::vector<Formatter> formatters_;
};
