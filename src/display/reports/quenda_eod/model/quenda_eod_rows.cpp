/*
 * Flattens shifts and their payments into display rows, and builds the action lists and detail
 * lines for a single payment. Everything is written out as text here, in an album and a portrait
 * form where the two differ. rows() shares one set of date formatters over the whole list. The
 * functions keep no state: formats and money writers come in through Formats, and a missing money
 * writer is replaced by two plain decimals.
 */
#include "display/reports/quenda_eod/model/quenda_eod_rows.h"

#include "core/formats/icu_date_format.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/models/order_header.h"

namespace {

QString eodText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// Tries the two plain layouts first and leaves other ISO forms to Qt, such as
// "2025-03-15T14:30:00Z" with its zone mark. Text that fits none gives an invalid QDateTime, so
// callers must not count on a real moment.
QDateTime eodParsed(const QString& text) {
  for (const QString& pattern : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
    const QDateTime at = QDateTime::fromString(text, pattern);
    if (at.isValid()) return at;
  }
  return QDateTime::fromString(text, Qt::ISODate);
}

QString eodOrderType(DOrderType type) {
  switch (type) {
    case DOrderType::tableService:
      return eodText("orderOrderScreenOrderTypeDineIn");
    case DOrderType::togo:
      return eodText("orderOrderScreenOrderTypeToGo");
    case DOrderType::delivery:
      return eodText("orderOrderScreenOrderTypeDelivery");
    case DOrderType::quickOrder:
      return eodText("orderOrderScreenOrderTypeQuickOrder");
    case DOrderType::pickUp:
      return eodText("orderOrderScreenOrderTypePickUp");
    case DOrderType::kiosk:
      return eodText("orderOrderScreenOrderTypeKiosk");
    // Shares the text after the switch with values outside the enum. Having no default label lets
    // compilers warn when a new order type is not handled.
    case DOrderType::allTypes:
      break;
  }
  return eodText("orderOrderScreenOrderTypeAllTypes");
}

// tipid is compared as text: only exactly "0" counts as awaiting, an empty one does not.
bool awaitsTip(const ShiftPayment& p) { return p.tipid == QLatin1String("0") && !p.isVoided; }

// The four patterns of a list, each made once: an ICU formatter is costly to
// make and a day's list writes thousands of moments.
struct EodMoments {
  // The portrait time comes from the ICU skeleton "jm", which follows the locale's own 12 or 24
  // hour habit, so timePattern affects the album alone. A date pattern of five characters or fewer
  // is used whole instead of being cut to nothing.
  explicit EodMoments(const QuendaEodRules::Formats& f)
      : albumTime(f.timePattern.isEmpty() ? QStringLiteral("hh:mm a") : f.timePattern, f.locale),
        albumDate(f.datePattern, f.locale),
        portraitTime(IcuDateFormat::fromSkeleton(QStringLiteral("jm"), f.locale)),
        // "MM/dd/yyyy" without its last five characters is the month and day.
        portraitDate(f.datePattern.size() > 5 ? f.datePattern.chopped(5) : f.datePattern, f.locale) {}
  QString album(const QDateTime& at) const { return albumTime.format(at) + QLatin1Char(' ') + albumDate.format(at); }
  QString portrait(const QDateTime& at) const {
    return portraitTime.format(at) + QLatin1Char(' ') + portraitDate.format(at);
  }
  IcuDateFormat albumTime, albumDate, portraitTime, portraitDate;
};

}  // namespace

// Makes all four formatters for a single moment. That is fine for one text, but a loop should hold
// one EodMoments as rows() does.
QString QuendaEodRules::albumMoment(const QDateTime& at, const Formats& f) { return EodMoments(f).album(at); }

QString QuendaEodRules::portraitMoment(const QDateTime& at, const Formats& f) { return EodMoments(f).portrait(at); }

// Each shift gives a row of its own, followed by one row per payment. Two shifts with two and one
// payments give five rows: shift 0, its payments 0 and 1, shift 1, its payment 0. The shift and
// payment numbers are positions in the vectors passed in, so they fit only that same list and go
// stale when it is reloaded or reordered.
std::vector<QuendaEodRow> QuendaEodRules::rows(const std::vector<WorkShift>& shifts, const Formats& f) {
  const EodMoments moments(f);
  const auto albumMoment = [&moments](const QDateTime& at) { return moments.album(at); };
  const auto portraitMoment = [&moments](const QDateTime& at) { return moments.portrait(at); };
  std::vector<QuendaEodRow> out;
  for (size_t i = 0; i < shifts.size(); ++i) {
    const WorkShift& s = shifts[i];
    QuendaEodRow shift;
    shift.isShift = true;
    shift.shift = static_cast<int>(i);
    shift.employeeName = s.employeeName;
    shift.positionName = s.positionName;
    shift.clockIn = albumMoment(s.clockIn);
    shift.portraitClockIn = portraitMoment(s.clockIn);
    shift.closed = !s.open();
    // clockOut is optional and must be tested before it is read; dashes stand in for a missing
    // one, in a shorter form for portrait.
    shift.clockOut = s.clockOut ? albumMoment(*s.clockOut) : QStringLiteral("--:--");
    shift.portraitClockOut = s.clockOut ? portraitMoment(*s.clockOut) : QStringLiteral("--");
    shift.shiftButton = eodText(s.open() ? "quendaEodCloseShift" : "quendaEodPrintEod");
    out.push_back(std::move(shift));
    for (size_t j = 0; j < s.payments.size(); ++j) {
      const ShiftPayment& p = s.payments[j];
      QuendaEodRow row;
      row.shift = static_cast<int>(i);
      row.payment = static_cast<int>(j);
      row.employeeName = s.employeeName;
      row.orderNo = p.orderidout;
      // Parsed once for both forms of the date.
      const QDateTime at = eodParsed(p.dt);
      row.date = albumMoment(at);
      row.portraitDate = portraitMoment(at);
      const QString card = ShiftReportRules::cardNumberOfData(p.payment);
      // Without a card type the line break is left out too, so the number doesn't slip to a second
      // line under an empty first one.
      row.cardLine = p.typeCard.isEmpty() ? card : p.typeCard + QLatin1Char('\n') + card;
      row.cardNumber = ShiftReportRules::cardNumberOfText(p.payment);
      const double sum = json::toDouble(p.sum);
      // The album sum has two decimals whatever the formats say, so 12.5 reads "12.50". The
      // portrait sum and the tip go through the decimals writer when there is one.
      row.albumSum = QString::number(sum, 'f', 2);
      row.portraitSum = f.decimals ? f.decimals(sum) : row.albumSum;
      const double tip = json::toDouble(p.tip);
      row.tip = f.decimals ? f.decimals(tip) : QString::number(tip, 'f', 2);
      row.tipAwaited = awaitsTip(p);
      row.voided = p.isVoided;
      // The label looks at tipid alone, while tipAwaited also requires that the payment is not
      // voided. A voided payment with tipid "0" thus carries the adjust label but is not marked as
      // awaiting.
      row.tipButton = eodText(p.tipid == QLatin1String("0") ? "quendaEodAdjustTip" : "quendaEodChangeTip");
      out.push_back(std::move(row));
    }
  }
  return out;
}

namespace {

// The actions that change a payment, shared by panel and sheet. Each caller puts its own reprint
// entry first and decides whether these may follow.
std::vector<QuendaEodAction> eodLiveActions(const ShiftPayment& p) {
  return {{QuendaEodActionKind::Tips, eodText(p.tipid == QLatin1String("0") ? "quendaEodAdjustTips" : "quendaEodChangeTips"),
           false},
          {QuendaEodActionKind::Refund, eodText("quendaEodRefund"), false},
          {QuendaEodActionKind::VoidPayment, eodText("quendaEodVoid"), true}};
}

}  // namespace

std::vector<QuendaEodAction> QuendaEodRules::panelActions(const ShiftPayment& p) {
  std::vector<QuendaEodAction> out{{QuendaEodActionKind::Reprint, eodText("quendaEodReprintCheck"), false}};
  // A refund sum that is present but zero does not count as refunded: "0.00" keeps the further
  // actions, "5.00" leaves the reprint alone.
  const bool refunded = p.refundSum && json::toDouble(*p.refundSum) != 0;
  if (refunded || p.isVoided) return out;
  for (QuendaEodAction& a : eodLiveActions(p)) out.push_back(std::move(a));
  return out;
}

std::vector<QuendaEodAction> QuendaEodRules::sheetActions(const ShiftPayment& p) {
  std::vector<QuendaEodAction> out{{QuendaEodActionKind::Reprint, eodText("quendaEodReprintReceipt"), false}};
  // Only a void shortens the sheet's list; unlike in panelActions(), the refund sum is not looked
  // at.
  if (p.isVoided) return out;
  for (QuendaEodAction& a : eodLiveActions(p)) out.push_back(std::move(a));
  return out;
}

// Builds the panel's label and value pairs in the order they are listed. The order number here is
// orderid, whereas the list rows show orderidout. A payment without a refund sum shows "--", but a
// refund of zero is written as an amount.
std::vector<QuendaEodLine> QuendaEodRules::panelDetails(const WorkShift& shift, const ShiftPayment& p,
                                                        const AOrder& order, const Formats& f) {
  const auto price = [&f](const QString& text) {
    const double v = json::toDouble(text);
    return f.price ? f.price(v) : QString::number(v, 'f', 2);
  };
  return {
      {eodText("quendaEodWaiter"), shift.employeeName},
      {eodText("quendaEodTime"), albumMoment(eodParsed(p.dt), f)},
      {eodText("quendaEodOrderType"), eodOrderType(order.dOrder.order_type)},
      {eodText("quendaEodOrderNumber"), p.orderid},
      {eodText("quendaEodCard"), ShiftReportRules::cardNumberOfData(p.payment)},
      {eodText("quendaEodAmount"), price(p.sum)},
      {eodText("quendaEodTips"), price(p.tip)},
      {eodText("quendaEodSvc"), QStringLiteral("0.00")},
      {eodText("quendaEodRefund"), p.refundSum ? price(*p.refundSum) : QStringLiteral("--")},
  };
}
