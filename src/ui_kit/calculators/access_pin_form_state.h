#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "ui_kit/calculators/pin_submit_sink.h"

// What the PIN pad of the access dialog and the PIN screens does with its
// keys. Every key stands in its place from the start, so the finger learns
// one pad; the extra keys (backspace, "C", submit, clock time) are disabled
// while nothing is typed, and Cancel, where the owner offers it, always acts. Keys act when the pointer goes down; a key
// held down acts once until it is released, so a resting finger cannot
// type a digit twice. The typed PIN is handed on as typed and never kept
// after submit.
class AccessPinFormState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  // The field's text: one "•" per character while masked.
  Q_PROPERTY(QString displayText READ displayText NOTIFY textChanged)
  Q_PROPERTY(bool hasInput READ hasInput NOTIFY cellsChanged)
  Q_PROPERTY(bool masked READ masked NOTIFY textChanged)
  Q_PROPERTY(bool showClockTime READ showClockTime WRITE setShowClockTime NOTIFY cellsChanged)
  Q_PROPERTY(bool cancellable READ cancellable WRITE setCancellable NOTIFY cellsChanged)
  // The sixteen cells of the four-by-four pad in reading order: "0".."9",
  // "backspace", "cancel", "clockTime", "clear", "submit", or "" for an
  // empty cell.
  Q_PROPERTY(QStringList cells READ cells NOTIFY cellsChanged)
  // The shown keys that would do nothing now.
  Q_PROPERTY(QStringList disabledKeys READ disabledKeys NOTIFY cellsChanged)
  Q_PROPERTY(bool showErrors READ showErrors WRITE setShowErrors NOTIFY messageChanged)
  // The owner's current failure; shown as `message` only with showErrors.
  Q_PROPERTY(QString failure READ failure WRITE setFailure NOTIFY messageChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  // The keys held down now; a held key shows the highlight.
  Q_PROPERTY(QStringList pressedKeys READ pressedKeys NOTIFY pressedChanged)

 public:
  explicit AccessPinFormState(QObject* parent = nullptr);

  QString text() const { return text_; }
  QString displayText() const;
  bool hasInput() const { return hasInput_; }
  bool masked() const { return masked_; }
  bool showClockTime() const { return showClockTime_; }
  void setShowClockTime(bool on);
  bool cancellable() const { return cancellable_; }
  void setCancellable(bool on);
  QStringList cells() const;
  QStringList disabledKeys() const;
  bool showErrors() const { return showErrors_; }
  void setShowErrors(bool on);
  QString failure() const { return failure_; }
  void setFailure(const QString& text);
  QString message() const { return showErrors_ ? failure_ : QString(); }

  // Where the clock-time key sends the typed PIN: the PIN sign-in.
  void setSink(std::shared_ptr<PinSubmitSink> sink) { sink_ = std::move(sink); }

  // Pointer down on a shown, enabled key; ignored while that key is held.
  Q_INVOKABLE void keyDown(const QString& key);
  // Pointer up or cancel.
  Q_INVOKABLE void keyUp(const QString& key);
  QStringList pressedKeys() const { return QStringList(pressed_.begin(), pressed_.end()); }
  // A long press: only the backspace key has one, which empties the field.
  Q_INVOKABLE void longPress(const QString& key);
  Q_INVOKABLE void toggleMasked();
  // A key of a keyboard or a wedge reader (Qt's key code and its text): a
  // digit types as its key does, Backspace, Return or Enter and Escape act
  // as backspace, submit and cancel. True when it was the pad's.
  Q_INVOKABLE bool typed(int key, const QString& text);

 signals:
  void textChanged();
  void cellsChanged();
  void messageChanged();
  void pressedChanged();
  // The submit key: the text as typed.
  void submitted(const QString& pin);
  // The cancel key: the owner closes the pad; the typed text is dropped.
  void cancelled();

 private:
  void act(const QString& key);
  void setText(const QString& text);

  QString text_;
  bool hasInput_ = false;
  bool masked_ = true;
  bool showClockTime_ = false;
  bool cancellable_ = false;
  bool showErrors_ = false;
  QString failure_;
  QSet<QString> pressed_;
  std::shared_ptr<PinSubmitSink> sink_;
};
