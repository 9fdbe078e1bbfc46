#include "display/transactions/transaction_rows.h"

#include <QHash>

#include <cstring>

#include "core/l10n/app_localizations.h"
#include "data/models/payment_data_sale_info.h"

namespace {

QString trTransactionRows(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key));
}

// The fixed texts of the rows, read once per list.
struct TransactionRowTexts {
  QString noTips = trTransactionRows("kioskButtonsNoTips");
  QString refund = trTransactionRows("transactionsKindRefund");
  QString payment = trTransactionRows("transactionsKindPayment");
  QString sale = PriceTypeOperations::label(PriceTypeOperation::sale);
  QString refundOperation = PriceTypeOperations::label(PriceTypeOperation::refund);
  QString voidOperation = PriceTypeOperations::label(PriceTypeOperation::voidOperation);

  const QString& operation(PriceTypeOperation op) const {
    return op == PriceTypeOperation::refund          ? refundOperation
           : op == PriceTypeOperation::voidOperation ? voidOperation
                                                     : sale;
  }
};

// The texts of the days and minutes a list shows, each formatted once: a
// formatting costs far more than a look-up, and a list repeats its days and
// the minutes of a day. A pattern that shows seconds or a zone is formatted
// for every row.
class TransactionTimeTexts {
 public:
  explicit TransactionTimeTexts(const VenueDateTimeFormat& format)
      : format_(format),
        cachesDate_(!shows(format.datePattern(), "hHkKmsSAzZvVOXxa")),
        cachesTime_(!shows(format.timePattern(), "sSAzZvVOXx")) {}

  QString of(const QDateTime& at) { return dateOf(at) + QLatin1Char('\n') + timeOf(at); }

 private:
  static bool shows(const QString& pattern, const char* letters) {
    bool quoted = false;
    for (const QChar c : pattern) {
      if (c == QLatin1Char('\'')) quoted = !quoted;
      if (!quoted && c.isLetter() && c.unicode() < 128 && std::strchr(letters, c.toLatin1())) return true;
    }
    return false;
  }
  QString dateOf(const QDateTime& at) {
    if (!cachesDate_) return format_.date(at).toUpper();
    const qint64 key = at.date().toJulianDay();
    auto found = dates_.constFind(key);
    if (found == dates_.constEnd()) found = dates_.insert(key, format_.date(at).toUpper());
    return *found;
  }
  QString timeOf(const QDateTime& at) {
    if (!cachesTime_) return format_.time(at).toUpper();
    const QTime t = at.time();
    const int key = t.hour() * 60 + t.minute();
    auto found = times_.constFind(key);
    if (found == times_.constEnd()) found = times_.insert(key, format_.time(at).toUpper());
    return *found;
  }

  const VenueDateTimeFormat& format_;
  bool cachesDate_;
  bool cachesTime_;
  QHash<qint64, QString> dates_;
  QHash<int, QString> times_;
};

QString transactionTipLine(const TransactionViewModel& vm, const QString& noTips) {
  if (vm.isVoided || !vm.isBatchOpened) return QString();
  const double tip = vm.tOrderPriceType.tip_amount.value_or(0);
  if (tip == 0) return noTips;
  return QStringLiteral("+ ") + QString::number(tip, 'f', 2);
}

TransactionRow transactionRowWith(const TransactionViewModel& vm, const TransactionRows::Context& context,
                                  TransactionTimeTexts& times, const TransactionRowTexts& texts) {
  const TOrderPriceType& p = vm.tOrderPriceType;
  TransactionRow r;
  r.date = times.of(p.dt.value_or(context.now));
  r.transactionNo = p.id.value_or(QString());
  r.order = TransactionRows::orderNumber(vm.dOrder);
  r.typeName = vm.paymentTypeName;
  r.card = !context.cardTypeId.isEmpty() && p.pricetypeid.value_or(QString()) == context.cardTypeId;
  if (r.card) r.cardNumber = TransactionRows::maskedCardNumber(p.payment_data);
  r.tipLine = transactionTipLine(vm, texts.noTips);
  const double sum = p.sum.value_or(0);
  r.amount = context.money ? context.money(sum) : QString::number(sum, 'f', 2);
  const double total = sum + p.tip_amount.value_or(0);
  r.total = context.price ? context.price(total) : QString::number(total, 'f', 2);
  // The operation the payment stands at is that of its last child row.
  r.status = texts.operation(vm.lastOperation());
  r.voided = vm.isVoided;
  // Refund rows carry negative sums.
  r.kind = vm.childPaymentsSum < 0 ? texts.refund : texts.payment;
  r.employee = vm.employeeName;
  return r;
}

}  // namespace

QString TransactionRows::orderNumber(const DOrder& order) {
  const QString idout = order.idout.value_or(QString());
  return idout.isEmpty() ? QStringLiteral("-") : QLatin1Char('#') + idout;
}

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
  return transactionTipLine(vm, trTransactionRows("kioskButtonsNoTips"));
}

TransactionRow TransactionRows::row(const TransactionViewModel& vm, const Context& context) {
  TransactionTimeTexts times(context.format);
  return transactionRowWith(vm, context, times, TransactionRowTexts{});
}

std::vector<TransactionRow> TransactionRows::rows(const std::vector<TransactionViewModel>& vms,
                                                  const Context& context) {
  std::vector<TransactionRow> out;
  out.reserve(vms.size());
  TransactionTimeTexts times(context.format);
  const TransactionRowTexts texts;
  for (const TransactionViewModel& vm : vms) out.push_back(transactionRowWith(vm, context, times, texts));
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
