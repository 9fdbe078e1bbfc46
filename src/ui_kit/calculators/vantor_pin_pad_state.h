#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QVariantList>

#include <memory>

#include "ui_kit/calculators/pin_submit_sink.h"

struct ApplicationRightModel;
class VelmarTextController;

// The Vantor layout's PIN pads: digits append, "Go" signs in with the
// trimmed PIN, "Timeclock" clocks in or out when the clock-time right may
// be seen (and clears the entry either way). The desk pad offers only the
// digits while the entry is empty; the phone pad shows every key always.
class VantorPinPadState : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  Q_PROPERTY(VelmarTextController* controller READ controller CONSTANT)
  Q_PROPERTY(bool mobile MEMBER mobile_ NOTIFY shownChanged)
  Q_PROPERTY(bool hasText READ hasText NOTIFY shownChanged)

 public:
  explicit VantorPinPadState(QObject* parent = nullptr);

  VelmarTextController* controller() const { return field_; }
  bool hasText() const { return hasText_; }
  // Handed in by the application shell.
  void setSink(std::shared_ptr<PinSubmitSink> sink) { sink_ = std::move(sink); }
  // The live right model consulted at each "Timeclock", handed in by the
  // screen that shows the pad; without one "Timeclock" is refused.
  void setClockTimeRight(const ApplicationRightModel* right) { clockTimeRight_ = right; }

  // The grid in order: [{kind: "digit"|"clear"|"backspace"|"timeclock"|"go"|"empty", digit, width}].
  // The desk pad has no cell at all for a hidden "Go".
  Q_INVOKABLE QVariantList cells() const;
  Q_INVOKABLE void pressDigit(int digit);
  Q_INVOKABLE void pressClear();
  Q_INVOKABLE void pressBackspace();
  Q_INVOKABLE void pressGo();
  Q_INVOKABLE void pressTimeclock();
  // A key of a keyboard or a wedge reader (Qt's key code and its text): a
  // digit types as its key does, Backspace deletes, Escape clears, Return
  // or Enter is "Go". True when it was the pad's.
  Q_INVOKABLE bool typed(int key, const QString& text);

 signals:
  void shownChanged();
  // A localized message for the snack bar.
  void refused(const QString& message);

 private:
  void submit(AuthPinType type, const QString& pin);
  void textChanged();

  VelmarTextController* field_;
  std::shared_ptr<PinSubmitSink> sink_;
  const ApplicationRightModel* clockTimeRight_ = nullptr;
  bool mobile_ = false;
  bool hasText_ = false;
};
