#include "hardware/printer/template_text.h"

namespace TemplateText {

// Takes `removes` and `removesAmount` where the HTML page reads `voids` and `voidsAmount`; the
// refund and discount names are the same in both. Content meant for both outputs therefore needs
// both pairs.
const QString& voidReportText() {
  // At the end of the literal, the first `)` closes the last template call and the second belongs
  // to the delimiter, so dropping one would cut that call short. The raw form lets the quotes
  // stand unescaped.
  static const QString text = QStringLiteral(R"tpl(&textCenter("Voids and Discounts")
&textCenter("{content.companyName}")
&hr("-")
&row("Items removed";"{content.removes}")
&row("Items removed amount";"{content.removesAmount}")
&row("Refunds";"{content.refunds}")
&row("Refunds amount";"{content.refundsAmount}")
&row("Discounts";"{content.discounts}")
&row("Discounts amount";"{content.discountsAmount}")
&hr("-")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

const QString& closeBatchReportText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.receiptTitle}")
&textCenter("{content.companyName}")
&textCenter("{content.address}")
&textCenter("{content.phone}")
&hr("-")
&forRow({content.data})
&hr("-") ?? {content.isTransaction}
&row("{labels.tableItem}";"{labels.tableTotal}") ?? {content.isTransaction}
&forRow({content.transaction};"{item}";"{amount}") ?? {content.isTransaction}
&hr("-") ?? {content.isTransaction}
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

const QString& remoteKassaReportText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{content.organization}")
&textCenter("{labels.bin} {content.bin}")
&hr("-")
&textCenter("{labels.recieptTitle}")
&textLeft("{labels.documentNumber} {content.documentNumber}")
&textLeft("{labels.cashierName} {content.cashierName}")
&textCenter("{labels.shiftNumber} {content.shiftNumber}")
&textCenter("{content.dateStart} - {content.dateEnd}")
&textLeft("{labels.sumStartShift}")
&row("{labels.sumShift.sell}";"{content.sumStartShift.sell}") ?? {content.sumStartShift.sell}
&row("{labels.sumShift.buy}";"{content.sumStartShift.buy}") ?? {content.sumStartShift.buy}
&row("{labels.sumShift.returnSell}";"{content.sumStartShift.returnSell}") ?? {content.sumStartShift.returnSell}
&row("{labels.sumShift.returnBuy}";"{content.sumStartShift.returnBuy}") ?? {content.sumStartShift.returnBuy}
&row("{labels.sell}";"{content.sell.sum}")
&row("{labels.sum.cash}";"{content.sell.cash}") ?? {content.sell.cash}
&row("{labels.sum.card}";"{content.sell.card}") ?? {content.sell.card}
&row("{labels.sum.change}";"{content.sell.change}") ?? {content.sell.change}
&row("{labels.sum.count}";"{content.sell.count}") ?? {content.sell.count}
&row("{labels.buy}";"{content.buy.sum}")
&row("{labels.sum.cash}";"{content.buy.cash}") ?? {content.buy.cash}
&row("{labels.sum.card}";"{content.buy.card}") ?? {content.buy.card}
&row("{labels.sum.change}";"{content.buy.change}") ?? {content.buy.change}
&row("{labels.sum.count}";"{content.buy.count}") ?? {content.buy.count}
&row("{labels.returnSell}";"{content.returnSell.sum}")
&row("{labels.sum.cash}";"{content.returnSell.cash}") ?? {content.returnSell.cash}
&row("{labels.sum.card}";"{content.returnSell.card}") ?? {content.returnSell.card}
&row("{labels.sum.change}";"{content.returnSell.change}") ?? {content.returnSell.change}
&row("{labels.sum.count}";"{content.returnSell.count}") ?? {content.returnSell.count}
&row("{labels.returnBuy}";"{content.returnBuy.sum}")
&row("{labels.sum.cash}";"{content.returnBuy.cash}") ?? {content.returnBuy.cash}
&row("{labels.sum.card}";"{content.returnBuy.card}") ?? {content.returnBuy.card}
&row("{labels.sum.change}";"{content.returnBuy.change}") ?? {content.returnBuy.change}
&row("{labels.sum.count}";"{content.returnBuy.count}") ?? {content.returnBuy.count}
&row("{labels.PutMoneySum}";"{content.PutMoneySum}")
&row("{labels.TakeMoneySum}";"{content.TakeMoneySum}")
&row("{labels.SumInCashbox}";"{content.SumInCashbox}")
&textLeft("{labels.sumFinishShift}")
&row("{labels.sumShift.sell}";"{content.sumFinishShift.sell}") ?? {content.sumFinishShift.sell}
&row("{labels.sumShift.buy}";"{content.sumFinishShift.buy}") ?? {content.sumFinishShift.buy}
&row("{labels.sumShift.returnSell}";"{content.sumFinishShift.returnSell}") ?? {content.sumFinishShift.returnSell}
&row("{labels.sumShift.returnBuy}";"{content.sumFinishShift.returnBuy}") ?? {content.sumFinishShift.returnBuy}
&row("{labels.ControlSum}";"{content.ControlSum}")
&row("{labels.DocumentCount}";"{content.DocumentCount}")
&row("{labels.OfdName}";"{content.OfdName}")
&hr("-")
&textCenter("{labels.CashboxSN} {content.CashboxSN}")
&textCenter("{labels.CashboxIN} {content.CashboxIN}")
&textCenter("{labels.CashboxRN} {content.CashboxRN}")
&hr("-")
&textCenter("{labels.recieptFooter}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

// The `clock_out` and `total_hours` rows share the flag `is_clock_out`, and `clock_in` has a flag
// of its own. Flags and values are separate fields, so content has to supply both `clock_out` and
// `is_clock_out`.
const QString& waiterClockTimeStampText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.shift_info}")
&textCenter("{content.companyName}")
&textCenter("{content.address}")
&textCenter("{content.phone}")
&hr("-")
&row("{labels.name}";"{content.employee_name}")
&row("{labels.clock_in}";   "{content.clock_in}") ?? {content.is_clock_in}
&row("{labels.clock_out}";   "{content.clock_out}") ?? {content.is_clock_out}
&row("{labels.total_hours}";   "{content.total_hours}") ?? {content.is_clock_out}
&hr("-")
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

const QString& waiterReportText() {
  // Lists differ in their fields: `includedTaxes` and `includedFees` entries supply `name` and
  // `sum`, but `sales` entries `name` and `quantity`. The caption `gross_sales` belongs to the
  // value `total_sales`, so captions and values cannot be matched by spelling.
  static const QString text = QStringLiteral(R"tpl(&textCenter("{content.report_title}")
&textCenter("{labels.report}")
&row("{labels.employee}";"{content.employee}")
&row("{labels.dateReport}";   "{content.date_report}")
&row("{labels.dateFrom}";   "{content.from}")
&row("{labels.dateTo}";  "{content.to}")
&row("{labels.total_hours}";"{content.totalHours}") ?? {content.showTotalHours}
&row("{labels.current_shift_start}";"{content.start_shift_time}") ?? {content.showCurrentShiftInfo}
&row("{labels.current_shift_end}";"{content.end_shift_time}") ?? {content.showCurrentShiftInfo}
&row("{labels.current_shift_hours}";"{content.lastShiftHours}") ?? {content.showCurrentShiftInfo}
&hr("-")
&textCenter("{labels.sales_and_taxes}")
&row("{labels.total_net_sales}";"{content.total_net_sales}") ?? {content.showTotal_net_sales}
&forRow({content.includedTaxes};"{name}";"{sum}")
&forRow({content.includedFees};"{name}";"{sum}")
&row("{labels.gross_sales}";"{content.total_sales}") ?? {content.showTotal_sales}
&forRow({content.sales};"{name}";"{quantity}")
&row("{labels.tips}";"{content.tips}") ?? {content.showTips}
&row("{labels.total_card}";"{content.total_card_sum}")
&row("{labels.tips_out}";"{content.tipsOut}") ?? {content.showTipsOut}
&forRow({content.tipsDeductionData})
&row("{labels.tax_exempt_count}";"{content.tax_exempt_count}") ?? {content.showTax_exempt_amount}
&row("{labels.tax_exempt_amount}";"{content.tax_exempt_amount}") ?? {content.showTax_exempt_amount}
&hr("-")
&textCenter("{labels.audit}")
&row("{labels.open_orders}";"{content.opened_orders}") ?? {content.showOpened_orders}
&row("{labels.order_count}";"{content.order_count}") ?? {content.order_count}
&row("{labels.avg_check}";"{content.average_checks}") ?? {content.showAverage_checks}
&row("{labels.guest_count}";"{content.guest_count}") ?? {content.guest_count}
&row("{labels.transactions}";"{content.transactions}") ?? {content.transactions}
&hr("-")
&textCenter("{labels.voids_and_discounts}")
&row("{labels.refund_orders}";"{content.refund_count}") ?? {content.refund_count}
&row("{labels.refund_orders_amount}";"{content.refund_amount}") ?? {content.showRefund_amount}
&row("{labels.discounts}";"{content.discounts}") ?? {content.discounts}
&row("{labels.discount_amount}";"{content.discounts_amount}") ?? {content.showDiscounts_amount}
&row("{labels.cash_discount}";"{content.cash_discount_count}") ?? {content.cash_discount_count}
&row("{labels.cash_discount_amount}";"{content.cash_discount_amount}") ?? {content.showCash_discount_amount}
&row("{labels.voids}";"{content.voids}") ?? {content.voids}
&row("{labels.voids_amount}";"{content.void_amount}") ?? {content.showVoid_amount}
&hr("-")
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

// Six blocks follow one pattern: title, column headings, a list, and a second list whose name ends
// in `_total`. For `categories` these are `content.categories` and `content.categories_total`.
// Nothing is summed here, so the totals have to arrive ready in that second list. The `&forRow3`
// lines put one more pair of quotes around their columns than `&row3` does, the same form as in
// `merchantReceiptText`.
const QString& productSalesReportText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.report}")
&textCenter("{content.companyName}")
&row("{labels.dateFrom}";"{content.report_from}")
&row("{labels.dateTo}";"{content.report_to}")
&hr("-")
&textCenter("{labels.top_first_categories}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.top_first_categories};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.top_first_categories_total};""{name}";"{quantity}";"{gross_sales}"")
&textCenter("{labels.top_categories}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.top_categories};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.top_categories_total};""{name}";"{quantity}";"{gross_sales}"")
&textCenter("{labels.categories}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.categories};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.categories_total};""{name}";"{quantity}";"{gross_sales}"")
&textCenter("{labels.void_categories}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.void_categories};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.void_categories_total};""{name}";"{quantity}";"{gross_sales}"")
&textCenter("{labels.products}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.products};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.products_total};""{name}";"{quantity}";"{gross_sales}"")
&textCenter("{labels.void_products}")
&row3("{labels.name}";"{labels.quantity}";"{labels.gross_sales}")
&forRow3({content.void_products};""{name}";"{quantity}";"{gross_sales}"")
&forRow3({content.void_products_total};""{name}";"{quantity}";"{gross_sales}"")
&hr("-")
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00" ))tpl");
  return text;
}

// The fields stand at the top level of the data, without `labels` or `content`, as on the HTML
// test page. This version lists more printer settings, such as code page and font size, but takes
// no `qrImage`.
const QString& testReceiptText() {
  static const QString text = QStringLiteral(R"tpl(#h&textCenter("Test Receipt")
&textCenter("{nameApp}")
&row("Version";"#r{lastBuild}#b")
&row("Date";"{createdDate}")
&row("DeviceSN";"{deviceSn}")
&row("Name";"{printerName}")
&row("Printer type";"{printerType}")
&row("Print type";"{typePrint}")
&row("Paper size";"{printerSize}")
&row("Code page";"{printerCodePage}")
&row("Characters";"{printerTextSize}")
&row("Font size";"{printerFontSize}")
&row("System name";"{printerSysName}")
&row("Technical Name";"{printerTechnicalName}")
&row("vendorId";"{vendorId}")
&row("productId";"{productId}")
%b&row("IP address";"{printerIP}")
%b&row("Port";"{printerPort}")
&row("WorkPlace";"{wp}")
&textCenter("#0000-00-0000:00:00")
&br())tpl");
  return text;
}

// One `&forRow` line joins `{#}`, `{void}`, `{printPriority}` and `{name}` in its first column and
// leaves the second empty; the HTML page instead counts its rows in the script. The resend and
// void titles name separate flags, `isResend` and `isVoidReceipt`, so neither depends on the
// other. The client row shows `clientName` but names `isClient`, so content needs both.
const QString& kitchenReceiptText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.companyName}")
&textCenter("{labels.resendTitle}") ?? {content.isResend}
#h&textCenter("{labels.voidTitle}") ?? {content.isVoidReceipt}
&textCenter("{content.subdivision}")
&textCenter("{content.idout} {content.tableName}")
&textCenter("{content.note}")
&row("{labels.employee}";"{content.employee}") ?? {content.employee}
&row("{labels.client}";"{content.clientName}") ?? {content.isClient}
&row("{labels.guest}";"{content.guestCount}") ?? {content.guestCount}
&row("{labels.printedDateTitle}";"{content.printedDate} {content.printedTime}")
&hr("-")
&forRow({content.items};"{#}{void}{printPriority}{name}";"";{group1};{group2};{divider})
&hr("-")
&hr(" ")
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

const QString& merchantReceiptText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.companyName}")
&textCenter("{labels.address}")
&textCenter("{content.phone}")
&textCenter("{labels.orderId}") ?? {labels.orderId}
&row("{labels.employee}";"{content.employee}") ?? {content.employee}
&row("{labels.customer}";"{content.customer}") ?? {content.customer}
&row("{labels.table}";"{content.tableName}") ?? {content.tableName}
&row("{labels.dateTitle}";"{content.createdDate} {content.createdTime}")
&row("{labels.cardType}";"{content.cardType}") ?? {content.cardType}
&row("{labels.cardNum}";"{content.cardNum}") ?? {content.cardNum}
&row("{labels.cardHold}";"{content.cardHold}") ?? {content.cardHold}
&row("{labels.totalSumTitle}";"{content.totalSum}") ?? {content.totalSum}
&hr("-") ?? {content.isPaymentDataTerminal}
&forRow({content.paymentDataTerminal})
&row(" ")
&row3("{labels.nameTitle}";"{labels.tipTitle}";"{labels.totalTitle}")
&forRow3({content.tipsSuggestions};""{name}";"{totalSum}";"{sum}"")
&row(" ")
&hr("_")
&row("{labels.customTip}";"{labels.totalUp}") ?? {labels.customTip}
&row(" ")
&textCenter("{labels.agreement}")
&row(" ")
&hr("_") ?? {content.isTips}
&textCenter("{labels.signature}") ?? {content.isTips}
&br() ?? {content.isTips}
&br()
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00")
&textCenter("{labels.bottomTitle}"))tpl");
  return text;
}

// Where the HTML script tests `isBill`, rows here name flags such as `showTipsSum`, `isSignature`
// and `isTipsSuggestions`, so these have to be worked out before the template is used. Items come
// only from `itemLines` and `centerItemLines` as ready `title` and `value` pairs, while the HTML
// script can fall back to the raw `items`.
const QString& paymentReceiptText() {
  static const QString text = QStringLiteral(R"tpl(&logoImg("{content.logoFileName}")
&textCenter("{content.companyName}")
&textCenter("{content.address}")
&textCenter("{content.phone}")
&hr("-")
&row("{content.orderId}";"{content.note}")
&textLeft("{content.paymentLabel}") ?? {content.paymentLabel}
&textLeft("{content.noteOrder}") ?? {content.noteOrder}
&hr("-")
&row("{labels.employee}";"{content.employee}") ?? {content.employee}
&row("{labels.orderType}";"{content.orderType}") ?? {content.orderType}
&row("{labels.customer}";"{content.customer}") ?? {content.customer}
&row("{labels.customerPhone}";"{content.customerPhone}") ?? {content.customerPhone}
&row("{labels.customerAddress}";"{content.customerAddress}") ?? {content.customerAddress}
&row("{labels.table}";"{content.tableName}") ?? {content.tableName}
&row("{labels.dateTitle}";"{content.createdDate} {content.createdTime}")
&textCenter("{labels.copyTitle}")
&hr("-")
&row("{labels.sharedItems}";"{labels.itemsAmount}") ?? {content.isCenterItems}
&forRow({content.centerItemLines};"{title}";"{value}") ?? {content.isCenterItems}
&hr("-") ?? {content.isCenterItems}
&row("{labels.itemsOrdered}";"{labels.itemsSum}")
&forRow({content.itemLines};"{title}";"{value}")
&hr("-")
&row("{labels.subtotalTitle}";"{content.subtotal}") ?? {content.showSubtotal}
&forRow({content.discountRows};"{title}";"{value}") ?? {content.isDiscountRows}
&row("{labels.cashDiscountSumTitle}";"{content.cashDiscountSum}") ?? {content.showCashDiscount}
&row("{labels.gratuityTitle}";"{content.serviceSum}") ?? {content.serviceSum}
&row("{labels.taxExemptTitle}") ?? {content.showTaxExempt}
%b&textLeft("{labels.addedTaxesTitle}") ?? {content.isNotIncludedTaxes}
&forRow({content.notIncludedTaxes}) ?? {content.isNotIncludedTaxes}
&forRow({content.includedTaxes}) ?? {content.isIncludedTaxes}
&row("{labels.feeSumTitle}";"{content.feeSum}") ?? {content.feeSum}
%b&row("{labels.totalSumTitle}";"{content.totalSum}") ?? {content.totalSum}
&row("{labels.svcDiscountName}";"{content.svc}") ?? {content.showsvc}
%b&row("";"{content.totalSumSecondCurrency}") ?? {content.totalSumSecondCurrency}
%b&row("{labels.totalSumCardTitle}";"{content.totalSumCard}") ?? {content.totalSumCard}
%b&row("{labels.totalSumCashTitle}";"{content.totalSumCash}") ?? {content.totalSumCash}
&forRow({content.paymentItem};"{name}";"{sum}") ?? {content.paymentItem}
&row("{labels.tendedTitle}";"{content.tendedSum}") ?? {content.showTendedSum}
&row("{labels.changeTitle}";"{content.changeSum}") ?? {content.showChangeSum}
&hr("-") ?? {content.isTotalPaid}
&row("{labels.fullyPaidTitle}";"{content.fullyPaid}") ?? {content.isFullyPaid}
&row("{labels.remainingBalanceTitle}";"{content.remainingBalance}") ?? {content.isRemainingBalance}
&row("{labels.tipsTitle}";"{content.tipsSum}") ?? {content.showTipsSum}
&row("{labels.totalPaidTitle}";"{content.totalPaid}") ?? {content.isTotalPaid}
&hr("-")
&forRow({content.paymentDataTerminal})
&hr("-") ?? {content.isPaymentDataTerminal}
&forRow({content.paymentDataFiscal})
&br()
&qrData({content.qrImage}) ?? {content.isFiscal}
&qrText({content.qrData}) ?? {content.isFiscal}
&hr("-") ?? {content.isPaymentDataFiscal}
&textCenter("{labels.tipsName}") ?? {content.isTipsSuggestions}
&forRow({content.tipsSuggestions};"{name}";"{totalSum}") ?? {content.isTipsSuggestions}
&br() ?? {content.isTipsSuggestions}
&br() ?? {content.isSignature}
&hr("_") ?? {content.isSignature}
&textCenter("{labels.signature}") ?? {content.isSignature}
&br() ?? {content.isSignature}
&br()
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

// An item supplies `fullName` and `price` here, but `name`, `quantity` and `price` on the HTML
// page, so items meant for both carry both names. The HTML script also adds the discount to the
// name and splits a shared price; nothing here does, so such details must already be in the data.
// Each tax sum and its list share one flag, and `isTaxes` is a third flag for the separator below
// them.
const QString& deliveryReceiptText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{labels.recieptTitle}")
&textCenter("{content.note}")
&textCenter("{content.clientName}")
&textCenter("{content.clientPhone}")
&textCenter("{content.address}")
&hr("-")
&row("{labels.createdDateTitle}";"{content.createdDate} {content.createdTime}")
&row("{labels.printedDateTitle}";"{content.printedDate} {content.printedTime}")
&hr("-")
&row("{labels.itemsOrdered}";"{labels.itemsAmount}")
&forRow({content.items};"{fullName}";"{price}")
&row("{labels.sharedItems}";"{labels.itemsAmount}") ?? {content.isCenterItems}
&forRow({content.centerItems};"{fullName}";"{price}") ?? {content.isCenterItems}
&hr("-") ?? {content.isCenterItems}
&row("{labels.subtotalTitle}";"{content.subtotal}") ?? {content.subtotal}
&row("{labels.totalSumTitle}";"{content.totalSum}") ?? {content.totalSum}
&row("{labels.discountTitle}";"{content.discount}") ?? {content.discount}
&row("{labels.gratuityTitle}";"{content.serviceSum}") ?? {content.serviceSum}
&row("{labels.deliverySumTitle}";"{content.deliverySum}") ?? {content.deliverySum}
&row("{labels.taxTitle}";"{content.taxSum}") ?? {content.taxSum}
&row("{labels.includedTaxesTitle}";"{content.includedTaxSum}") ?? {content.isIncludedTaxes}
&forRow({content.includedTaxes}) ?? {content.isIncludedTaxes}
&row("{labels.addedTaxesTitle}";"{content.notIncludedTaxSum}") ?? {content.isNotIncludedTaxes}
&forRow({content.notIncludedTaxes}) ?? {content.isNotIncludedTaxes}
&hr("-") ?? {content.isTaxes}
&row("{labels.totalPaidTitle}";"{content.paidSum}") ?? {content.paidSum}
&row("{labels.tipsTitle}";"{content.tipsSum}") ?? {content.tipsSum}
&forRow({content.paymentData})
&hr("-") ?? {content.isPaymentData}
&br()
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
  return text;
}

// The barcode goes out as a text line like the name and price, whereas the HTML label draws bars
// for a 13-digit code.
const QString& productLabelReportText() {
  static const QString text = QStringLiteral(R"tpl(&textCenter("{content.name}")
&textCenter("{content.barcode}")
&textCenter("{content.price}"))tpl");
  return text;
}

// Has the same signature as the fixed templates, so it can stand wherever one of them is expected.
const QString& None() {
  static const QString text = QStringLiteral(R"tpl()tpl");
  return text;
}

// Each employee's figures lie in a numbered list of their own, so the template needs one line per
// employee, and content has to hold `employee_summary0` up to `employeeCount` less one. A count of
// zero or below adds no line. The names `payemnt_methods` and `payemnt_methods_sum` are spelled
// this way, and the data has to match them.
QString salesOverviewReportText(int employeeCount) {
  // The literal ends in a line break, so the first line added by the loop does not run on from the
  // heading.
  QString text = QStringLiteral(R"tpl(&textCenter("{labels.report}")
&textCenter("{content.report_title}")
&row("{labels.dateFrom}";"{content.from}")
&row("{labels.dateTo}";"{content.to}")
&hr("-")
&textCenter("{labels.sales_and_taxes}")
&forRow({content.sales_summary_data})
&hr("-")
&textCenter("{labels.payment_details}")
&forRow({content.payemnt_methods};"{name}";"{value}")
&forRow({content.card_types_report};"{name}";"{value}")
&forRow({content.payemnt_methods_sum};"{name}";"{value}")
&hr("-")
&textCenter("{labels.taxes_and_fees}")
&forRow({content.taxesAndFeesData};"{name}";"{value}")
&row("{labels.tax_exempt_count}";"{content.tax_exempt_count}") ?? {content.showTax_exempt_amount}
&row("{labels.tax_exempt_amount}";"{content.tax_exempt_amount}") ?? {content.showTax_exempt_amount}
&hr("-")
&textCenter("{labels.audit}")
&forRow({content.auditSummaryData})
&hr("-")
&textCenter("{labels.voids_discounts}")
&forRow({content.voidsDiscountsData})
&hr("-")
&textCenter("{labels.employee_review}")
)tpl");
  // Two employees give `{content.employee_summary0}` and `{content.employee_summary1}`. Each piece
  // ends in a line break, so the next one, or the closing part, starts on a line of its own.
  for (int i = 0; i < employeeCount; ++i)
    text += QStringLiteral("&forRow({content.employee_summary%1})\n").arg(i);
  return text + QStringLiteral(R"tpl(&hr("-")
&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00"))tpl");
}

QString batchReportText(int batchCount) {
  QString text = QStringLiteral(R"tpl(&textCenter("{content.report_title}")
&textCenter("{labels.report}")
&row("{labels.dateFrom}";"{content.report_from}")
&row("{labels.dateTo}";"{content.report_to}")
&hr("-")
&textCenter("{labels.batch_info}")
)tpl");
  // Pairs of caption name and content name, the latter without its batch number. The two differ,
  // as `start_period` goes with `period_start`, so the order within a pair matters.
  static const char* const always[] = {"terminal_name", "name",       "start_period",
                                       "period_start",  "end_period", "period_end"};
  // Laid out in pairs like `always`; here both halves are the same word, but the loop still reads
  // them as caption and content name.
  static const char* const whenSet[] = {"sale_sum",     "sale_sum",     "tips_sum",   "tips_sum",
                                        "refund_count", "refund_count", "refund_sum", "refund_sum",
                                        "sale_count",   "sale_count",   "total_sum",  "total_sum"};
  for (int b = 0; b < batchCount; ++b) {
    // The bound is the length of `always` and the step moves by pair, so a new pair needs a higher
    // bound. The first `arg` fills `%1` and `%2` together, and the second fills the `%3` left
    // over: `i` = 2 and `b` = 0 give `&row("{labels.start_period}";"{content.period_start0}")`.
    for (int i = 0; i < 6; i += 2)
      text += QStringLiteral("&row(\"{labels.%1}\";\"{content.%2%3}\")\n")
                  .arg(QLatin1String(always[i]), QLatin1String(always[i + 1]))
                  .arg(b);
    for (int i = 0; i < 12; i += 2)
      text += QStringLiteral("&row(\"{labels.%1}\";\"{content.%2%3}\") ?? {content.%2%3}\n")
                  .arg(QLatin1String(whenSet[i]), QLatin1String(whenSet[i + 1]))
                  .arg(b);
    // Follows the last batch too, so the closing part starts without a separator of its own.
    text += QStringLiteral("&hr(\"-\")\n");
  }
  return text + QStringLiteral(R"tpl(&textCenter("{labels.license}" "{content.lastBuild}")
&textCenter("#0000-00-0000:00:00" ))tpl");
}

}  // namespace TemplateText
