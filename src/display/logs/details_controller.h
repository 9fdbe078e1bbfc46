#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;
class Navigator;

// The details of one error ("/details"), opened from the error message's
// "Details" action. A tap on the stack trace copies it and confirms that
// for four seconds.
//
// Lives per screen: the application shell makes one with the route's
// arguments each time the page opens; the shell's root view owns it while
// the page is shown.
class DetailsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its route's arguments")
  Q_PROPERTY(QString text READ text CONSTANT)
  Q_PROPERTY(QString details READ details CONSTANT)
  Q_PROPERTY(QString stackTrace READ stackTrace CONSTANT)
  // The snack bar's message; empty while none is shown.
  Q_PROPERTY(QString snackText READ snackText NOTIFY snackTextChanged)

 public:
  static constexpr qint64 kSnackMs = 4000;

  // `clock` times the confirmation; the process clock without one.
  DetailsController(const QString& text, const QString& details, const QString& stackTrace, Navigator& navigator,
                    std::shared_ptr<Clock> clock = nullptr, QObject* parent = nullptr);

  QString text() const { return text_; }
  QString details() const { return details_; }
  QString stackTrace() const { return stackTrace_; }
  QString snackText() const { return snackText_; }

  Q_INVOKABLE void copyStackTrace();
  Q_INVOKABLE void back();

 signals:
  void snackTextChanged();

 private:
  void setSnackText(const QString& text);

  QString text_;
  QString details_;
  QString stackTrace_;
  Navigator& navigator_;
  std::shared_ptr<Clock> clock_;
  QString snackText_;
  // Each copy shows the message afresh; only the newest one hides it.
  int snackShown_ = 0;
};
