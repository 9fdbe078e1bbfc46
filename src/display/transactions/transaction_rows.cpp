#include "display/transactions/transaction_rows.h"

#include "core/l10n/app_localizations.h"
#include "data/models/payment_data_sale_info.h"

namespace {

QString trTransactionRows(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key));
}

}  // namespace

QString TransactionRows::maskedCardNumber(const std::optional<QString>& paymentData) {
  const QString none = QStringLiteral("----");
  if (!paymentData || paymentData->isEmpty() || *paymentData == QLatin1String("null")) return none;
  QString number;
  try {
    const Json map = json::parseOrNull(*paymentData);
    if (!map.is_object()) return none;
    number = PaymentDataSaleInfo::fromJson(map).cardNumber.value_or(QString());
  } catch (const std::exception&) {
    return none;
  }
  if (number.isEmpty()) return none;
  if (number.size() <= 4) return number;
  return none + number.right(4);
}

QString TransactionRows::tipLine(const TransactionViewModel& vm) {
  if (vm.isVoided || !vm.isBatchOpened) return QString();
  const double tip = vm.tOrderPriceType.tip_amount.value_or(0);
  if (tip == 0) return trTransactionRows("kioskButtonsNoTips");
  return QStringLiteral("+ ") + QString::number(tip, 'f', 2);
}

TransactionRow TransactionRows::row(const TransactionViewModel& vm, const Context& context) {
  const TOrderPriceType& p = vm.tOrderPriceType;
  TransactionRow r;
  const QDateTime at = p.dt.value_or(context.now);
  r.date = context.format.date(at).toUpper() + QLatin1Char('\n') + context.format.time(at).toUpper();
  r.transactionNo = p.id.value_or(QString());
  r.order = QLatin1Char('#') + vm.dOrder.idout.value_or(QString());
  r.typeName = vm.paymentTypeName;
  r.card = !context.cardTypeId.isEmpty() && p.pricetypeid.value_or(QString()) == context.cardTypeId;
  if (r.card) r.cardNumber = maskedCardNumber(p.payment_data);
  r.tipLine = tipLine(vm);
  const double sum = p.sum.value_or(0);
  r.amount = context.money ? context.money(sum) : QString::number(sum, 'f', 2);
  const double total = sum + p.tip_amount.value_or(0);
  r.total = context.price ? context.price(total) : QString::number(total, 'f', 2);
  // The operation the payment stands at is that of its last child row.
  r.status = PriceTypeOperations::label(vm.lastOperation());
  r.voided = vm.isVoided;
  // Refund rows carry negative sums.
  r.kind = trTransactionRows(vm.childPaymentsSum < 0 ? "transactionsKindRefund" : "transactionsKindPayment");
  r.employee = vm.employeeName;
  return r;
}

std::vector<TransactionRow> TransactionRows::rows(const std::vector<TransactionViewModel>& vms,
                                                  const Context& context) {
  std::vector<TransactionRow> out;
  out.reserve(vms.size());
  for (const TransactionViewModel& vm : vms) out.push_back(row(vm, context));
  return out;
}

std::vector<TransactionHeaderCell> TransactionRows::header(bool portrait, TransactionSortField field,
                                                           SortDirection direction) {
  struct Cell {
    const char* key;
    int flex;
    bool centred;
    int field;
    bool landscapeOnly;
  };
  static constexpr Cell cells[] = {
      {"transactionsColumnDate", 2, false, static_cast<int>(TransactionSortField::date), false},
      {"transactionsColumnTransaction", 3, false, -1, true},
      {"transactionsColumnOrder", 2, true, static_cast<int>(TransactionSortField::orderIdOut), false},
      {"transactionsColumnType", 2, true, -1, false},
      {"transactionsColumnTips", 2, true, static_cast<int>(TransactionSortField::tips), false},
      {"transactionsColumnTotal", 2, false, static_cast<int>(TransactionSortField::total), true},
      {"transactionsColumnStatus", 2, false, -1, false},
      {"transactionsColumnCard", 3, false, -1, true},
      {"transactionsColumnEmployee", 2, true, -1, true},
  };
  std::vector<TransactionHeaderCell> out;
  for (const Cell& c : cells) {
    if (portrait && c.landscapeOnly) continue;
    TransactionHeaderCell h;
    h.labelKey = QString::fromLatin1(c.key);
    h.flex = c.flex;
    h.centred = c.centred;
    h.field = c.field;
    if (c.field >= 0) {
      h.current = c.field == static_cast<int>(field);
      h.arrow = h.current && direction == SortDirection::asc ? 1 : 2;
    }
    out.push_back(h);
  }
  return out;
}
