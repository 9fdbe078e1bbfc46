#include "display/terminal/terminal_screen_print_copy_dialog.h"

#include <vector>

#include "core/async/guarded.h"

TerminalScreenPrintCopyDialog::TerminalScreenPrintCopyDialog(ReceiptPrintOption merchant, ReceiptPrintOption customer,
                                                             Print print, QObject* parent)
    : QObject(parent), choices_(printCopyChoices(merchant, customer)), print_(std::move(print)) {}

void TerminalScreenPrintCopyDialog::choose(const QString& choice) {
  if (!open_ || !choices_.contains(choice)) return;
  std::vector<bool> copies;
  if (choice == QStringLiteral("both") || choice == QStringLiteral("merchant")) copies.push_back(false);
  if (choice == QStringLiteral("both") || choice == QStringLiteral("customer")) copies.push_back(true);
  // The printing outlives the dialog, which closes at once.
  spawnGuarded(
      [print = print_, copies]() -> QCoro::Task<> {
        for (const bool customerCopy : copies) co_await print(customerCopy);
      },
      QStringLiteral("TerminalScreenPrintCopyDialog"), QStringLiteral("show"));
  close();
}

void TerminalScreenPrintCopyDialog::close() {
  if (!open_) return;
  open_ = false;
  emit closed();
}
