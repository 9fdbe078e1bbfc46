#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include <qcoro/qcorotask.h>

#include "display/terminal/terminal_screen_shell.h"

// What the print-copy dialog after a card payment offers: one choice per
// copy the settings leave to the operator. A choice starts its printing without
// waiting for it and closes the dialog; the close button only closes it.
class TerminalPrintCopyChoices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the terminal screen after a card payment")
  Q_PROPERTY(bool open READ isOpen NOTIFY closed)
  // "both", "merchant", "customer": those offered, in this order.
  Q_PROPERTY(QStringList choices READ choices CONSTANT)

 public:
  // Prints the merchant (false) or the customer (true) copy.
  using Print = std::function<QCoro::Task<>(bool customerCopy)>;

  TerminalPrintCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer, Print print,
                                QObject* parent = nullptr);

  bool isOpen() const { return open_; }
  QStringList choices() const { return choices_; }

  Q_INVOKABLE void choose(const QString& choice);
  Q_INVOKABLE void close();

 signals:
  void closed();

 private:
  QStringList choices_;
  Print print_;
  bool open_ = true;
};
