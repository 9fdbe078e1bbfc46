#include "display/terminal/terminal_print_copy_choices.h"

#include <vector>

#include "core/async/guarded.h"

TerminalPrintCopyChoices::TerminalPrintCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer,
                                                             Print print, QObject* parent)
    : QObject(parent), choices_(printCopyChoices(merchant, customer)), print_(std::move(print)) {}

void TerminalPrintCopyChoices::choose(const QString& choice) {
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

void TerminalPrintCopyChoices::close() {
  if (!open_) return;
  open_ = false;
  emit closed();
}
