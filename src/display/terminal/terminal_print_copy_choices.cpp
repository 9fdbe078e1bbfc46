#include "display/terminal/terminal_print_copy_choices.h"

#include <vector>

#include "core/async/guarded.h"
#include "display/terminal/terminal_logging.h"

namespace {

QString printCopyTextKey(const QString& choice) {
  if (choice == QLatin1String("both")) return QStringLiteral("printCustomerAndMerchant");
  if (choice == QLatin1String("merchant")) return QStringLiteral("printMerchantCopy");
  return QStringLiteral("printCustomerCopy");
}

}  // namespace

TerminalPrintCopyChoices::TerminalPrintCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer,
                                                   Print print, QObject* parent)
    : KitOverlayDialog(parent), choices_(printCopyChoices(merchant, customer)), print_(std::move(print)) {
  std::vector<TerminalPrintCopyRow> rows;
  for (const QString& choice : choices_) rows.push_back({choice, printCopyTextKey(choice)});
  rows_.setRecords(std::move(rows));
}

QUrl TerminalPrintCopyChoices::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenPrintCopyDialog.qml"));
}

void TerminalPrintCopyChoices::choose(const QString& choice) {
  if (!isOpen() || !choices_.contains(choice)) return;
  std::vector<bool> copies;
  if (choice == QStringLiteral("both") || choice == QStringLiteral("merchant")) copies.push_back(false);
  if (choice == QStringLiteral("both") || choice == QStringLiteral("customer")) copies.push_back(true);
  // The printing outlives the dialog, which closes at once.
  spawnGuarded(
      [print = print_, copies]() -> QCoro::Task<> {
        for (const bool customerCopy : copies) co_await print(customerCopy);
      },
      lcDisplayTerminal(), QStringLiteral("TerminalScreenPrintCopyDialog"), QStringLiteral("show"));
  close();
}
