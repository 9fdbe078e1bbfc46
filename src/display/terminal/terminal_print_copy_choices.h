#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

#include "display/terminal/terminal_screen_shell.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One choice of the print-copy dialog: what it prints and the message key of
// its label.
struct TerminalPrintCopyRow {
  Q_GADGET
  Q_PROPERTY(QString choice MEMBER choice)
  Q_PROPERTY(QString textKey MEMBER textKey)

 public:
  QString choice;
  QString textKey;
};

// What the print-copy dialog after a card payment offers: one choice per
// copy the settings leave to the operator. A choice starts its printing without
// waiting for it and closes the dialog; the close button only closes it.
// Lives while it is raised: the shell makes one per card payment that asks,
// and its dialog host holds it until it closes.
class TerminalPrintCopyChoices : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the terminal screen after a card payment")
  // Rows of TerminalPrintCopyRow: "both", "merchant", "customer", those
  // offered, in this order.
  Q_PROPERTY(QAbstractItemModel* choices READ choiceModel CONSTANT)

 public:
  // Prints the merchant (false) or the customer (true) copy.
  using Print = std::function<QCoro::Task<>(bool customerCopy)>;

  TerminalPrintCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer, Print print,
                           QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QStringList choices() const { return choices_; }
  QAbstractItemModel* choiceModel() { return &rows_; }

  Q_INVOKABLE void choose(const QString& choice);

 private:
  QStringList choices_;
  RecordListModel<TerminalPrintCopyRow> rows_;
  Print print_;
};
