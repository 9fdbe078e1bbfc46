#include "hardware/printer/template_html.h"

#include <QHash>

namespace {

const char* const kHead = R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body{font-family:monospace;width:500px;margin:0 auto}h1,h2,.c{text-align:center}table{width:100%;border-collapse:collapse}
td.r{text-align:right}hr{border:0;border-top:1px dashed #000}.hidden{display:none}</style></head><body>)page";

const char* const kHelpers = R"page(
function el(id){return document.getElementById(id);}
function put(id,v){var e=el(id);if(e)e.textContent=(v===undefined||v===null)?"":String(v);}
function show(id,on){var e=el(id);if(e)e.classList.toggle("hidden",!on);}
function has(v){return !(v===undefined||v===null||v===""||v==="null"||v===false||v==="false"||Number(v)===0);}
function cap(v){v=(v===undefined||v===null)?"":String(v);return v.charAt(0).toUpperCase()+v.slice(1);}
function money(v){var n=Number(v);return isNaN(n)?String(v):n.toFixed(2);}
function addRow(id,cells){var t=el(id);if(!t)return null;var tr=document.createElement("tr");
cells.forEach(function(c,i){var td=document.createElement("td");td.textContent=(c===undefined||c===null)?"":String(c);
if(i>0&&i==cells.length-1)td.className="r";tr.appendChild(td);});t.appendChild(tr);return tr;}
function eachList(v,f){if(Array.isArray(v))v.forEach(f);}
function eachMap(v,f){if(v&&typeof v==="object"&&!Array.isArray(v))Object.keys(v).forEach(function(k){f(k,v[k]);});}
function picture(id,b64){var e=el(id);if(!e)return;if(typeof b64==="string"&&/^[A-Za-z0-9+\/=]+$/.test(b64)){
e.src="data:image/png;base64,"+b64;show(id,true);}else{show(id,false);}}
)page";

const char* const kPaymentReceiptHtmlBody = R"page(
<h2 id="companyName"></h2><div class="c" id="address"></div><div class="c" id="note"></div>
<div class="c"><span id="orderId"></span> <span id="tableName"></span></div><div class="c" id="paymentLabel"></div>
<table><tr id="employeeRow"><td id="employeeL"></td><td class="r" id="employee"></td></tr>
<tr id="customerRow"><td id="customerL"></td><td class="r" id="customer"></td></tr>
<tr><td id="dateL"></td><td class="r" id="date"></td></tr></table><div class="c" id="copyTitle"></div><hr>
<table id="sharedBox"><thead><tr><td id="sharedL"></td><td class="r" id="sharedAmountL"></td></tr></thead><tbody id="shared"></tbody></table>
<table><thead><tr><td id="itemsL"></td><td class="r" id="itemsAmountL"></td></tr></thead><tbody id="items"></tbody></table><hr>
<table id="totals"></table><table id="payments"></table><div id="paymentDataL"></div><table id="paymentData"></table>
<img id="qr" class="hidden" alt=""><div id="tipsBox"><div class="c" id="tipsName"></div><table id="tips"></table></div>
<div id="signatureBox"><br><br><hr><div class="c" id="signature"></div></div><div class="c"><span id="license"></span> <span id="lastBuild"></span></div>
)page";
const char* const kPaymentReceiptHtmlScript = R"page(
var d=data[0]||{},c=d.content||{},l=d.labels||{};
put("companyName",c.companyName);put("address",c.address);put("note",cap(c.note));put("orderId",c.orderId);
put("tableName",c.tableName);put("paymentLabel",c.paymentLabel);
put("employeeL",l.employee);put("employee",c.employee);show("employeeRow",has(c.employee));
put("customerL",l.customer);put("customer",c.customer);show("customerRow",has(c.customer));
put("dateL",l.dateTitle);put("date",(c.createdDate||"")+" "+(c.createdTime||""));
put("copyTitle",l.copyTitle);show("copyTitle",has(c.isCopy));
function item(id){return function(i){addRow(id,[(i.isModifier=="1"?"    ":"")+(i.fullName||""),i.sum]);};}
put("sharedL",l.sharedItems);put("sharedAmountL",l.itemsAmount);eachList(c.centerItems,item("shared"));
show("sharedBox",Array.isArray(c.centerItems)&&c.centerItems.length>0);
put("itemsL",l.itemsOrdered);put("itemsAmountL",l.itemsAmount);eachList(c.items,item("items"));
if(has(c.subtotal))addRow("totals",[l.subtotalTitle,c.subtotal]);
if(has(c.showTaxExempt))addRow("totals",[l.taxExemptTitle,l.taxExemptApplied]);
if(Number(c.notIncludedTaxSum)>0){addRow("totals",[l.addedTaxesTitle,c.notIncludedTaxSum]);eachMap(c.notIncludedTaxes,function(k,v){addRow("totals",["\u2713 "+k,v]);});}
if(Number(c.includedTaxSum)>0){addRow("totals",[l.includedTaxesTitle,c.includedTaxSum]);eachMap(c.includedTaxes,function(k,v){addRow("totals",["\u2713 "+k,v]);});}
addRow("totals",[l.totalSumTitle,c.totalSum]);
if(Number(c.discount)>0)addRow("totals",[l.discountTitle,c.discount]);
if(Number(c.serviceSum)>0)addRow("totals",[l.gratuityTitle,c.serviceSum]);
if(c.svc!==undefined)addRow("totals",[l.svcTitle,c.svc]);
if(c.totalCash!==undefined)addRow("totals",[l.totalCashTitle,c.totalCash]);
if(Number(c.cashDiscountSum)>0)addRow("totals",[l.cashDiscountSumTitle,c.cashDiscountSum]);
var bill=has(c.isBill);
if(!bill){eachList(c.paymentItem,function(p){addRow("payments",[p.name,p.sum]);});
if(has(c.paidSum))addRow("payments",[l.totalPaidTitle,c.paidSum]);if(has(c.tipsSum))addRow("payments",[l.tipsTitle,c.tipsSum]);}
var pd=c.paymentData,anyPd=false;eachMap(pd,function(k,v){anyPd=true;if(v!=="null")addRow("paymentData",[k,v]);});
put("paymentDataL",l.paymentDataTitle);show("paymentDataL",anyPd);
if(has(c.isFiscal))picture("qr",c.qrImage);
put("tipsName",l.tipsName);eachList(c.tipsNameAmount,function(t){addRow("tips",["\u2610 "+(t.name||""),t.totalSum]);});
show("tipsBox",!bill&&has(c.isTips));show("signatureBox",!bill);put("signature",l.signature);
put("license",l.license);put("lastBuild",c.lastBuild);
)page";
const char* const kMerchantReceiptHmtlBody = R"page(
<h2 id="companyName"></h2><div class="c" id="address"></div><div class="c" id="note"></div><table id="rows"></table>
<table id="items"></table><table><tr><td id="tipsL"></td><td class="r" id="tips"></td></tr></table><div class="c" id="license"></div>
)page";
const char* const kMerchantReceiptHmtlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("companyName",l.companyName);put("address",l.address);put("note",cap(c.note));
addRow("rows",[l.employee,c.employee]);addRow("rows",[l.customer,c.customer]);
addRow("rows",[l.dateTitle,(c.createdDate||"")+" "+(c.createdTime||"")]);addRow("rows",[l.cardType,c.cardType]);
addRow("rows",[l.cardNum,c.cardNum]);addRow("rows",[l.cardHold,c.cardHold]);
put("tipsL",l.tipsTitle);put("tips",c.tipsSum);put("license",l.license);
)page";
const char* const kKitchenReceiptHtmlBody = R"page(
<h2 id="subdivision"></h2><div class="c"><span id="idout"></span> <span id="tableName"></span></div><div class="c" id="note"></div>
<table><tr><td id="printedL"></td><td class="r" id="printed"></td></tr></table><hr>
<table><thead><tr><td>#</td><td id="nameL"></td></tr></thead><tbody id="items"></tbody></table><hr>
<div class="c"><span id="license"></span> <span id="lastBuild"></span></div>
)page";
const char* const kKitchenReceiptHtmlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("subdivision",c.subdivision);put("idout",c.idout);put("tableName",c.tableName);put("note",cap(c.note));
put("printedL",l.printedDateTitle);put("printed",(c.printedDate||"")+" "+(c.printedTime||""));put("nameL",l.nameTableRow);
var n=0,last=null;
eachList(c.items,function(i){if(i.name==="empty")return;
if(i.isModifier=="1"&&last){last.appendChild(document.createElement("br"));last.appendChild(document.createTextNode("  "+(i.name||"")));return;}
n++;var tr=addRow("items",[n,""]);last=tr.lastChild;last.className="";
last.appendChild(document.createTextNode(i.void||""));var b=document.createElement("b");b.textContent=i.printPriority||"";
last.appendChild(b);last.appendChild(document.createTextNode(i.name||""));});
put("license",l.license);put("lastBuild",c.lastBuild);
)page";
const char* const kTestReceiptHtmlBody = R"page(
<h2>Test Receipt</h2><div class="c" id="nameApp"></div><table id="rows"></table><img id="qr" class="hidden" alt="">
)page";
const char* const kTestReceiptHtmlScript = R"page(
var d=prindata[0]||{};put("nameApp",d.nameApp);
[["Version","lastBuild"],["Date","createdDate"],["Name","printerName"],["Type","printerType"],["Paper size","printerSize"],
["IP address","printerIP"],["Port","printerPort"],["WorkPlace","wp"]].forEach(function(r){addRow("rows",[r[0],d[r[1]]]);});
picture("qr",d.qrImage);
)page";
const char* const kCloseBatchReportHtmlBody = R"page(
<h2 id="title"></h2><table><thead><tr><td id="itemL"></td><td class="r" id="totalL"></td></tr></thead><tbody id="rows"></tbody></table>
)page";
const char* const kCloseBatchReportHtmlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("title",l.receiptTitle);put("itemL",l.tableItem);put("totalL",l.tableTotal);
eachList(c.transaction,function(t){addRow("rows",[t.item,t.amount]);});
)page";
const char* const kVoidReportHtmlBody = R"page(
<h2>Voids and Discounts</h2><table id="rows"></table>
)page";
const char* const kVoidReportHtmlScript = R"page(
var c=(printdata[0]||{}).content||{};
addRow("rows",["Orders voided",c.voids]);addRow("rows",["Void amount","$ "+(c.voidsAmount||"")]);
addRow("rows",["Discounts",c.discounts]);addRow("rows",["Discounts Amount","$ "+(c.discountsAmount||"")]);
addRow("rows",["Refunds",c.refunds]);addRow("rows",["Refund Amount","$ "+(c.refundsAmount||"")]);
)page";

QString assemble(const char* array, const char* body, const char* script) {
  // The data array comes first in the text so that it holds the first "[]".
  return QLatin1String(kHead) + QStringLiteral("<script>var ") + QLatin1String(array) +
         QStringLiteral(" = [];</script>") + QString::fromUtf8(body) + QStringLiteral("<script>") +
         QLatin1String(kHelpers) + QString::fromUtf8(script) + QStringLiteral("</script></body></html>");
}

const QHash<QString, QString>& pages() {
  static const QHash<QString, QString> all = {
      {QStringLiteral("payment_receipt_html"), assemble("data", kPaymentReceiptHtmlBody, kPaymentReceiptHtmlScript)},
      {QStringLiteral("merchant_receipt_hmtl"), assemble("prindata", kMerchantReceiptHmtlBody, kMerchantReceiptHmtlScript)},
      {QStringLiteral("kitchen_receipt_html"), assemble("prindata", kKitchenReceiptHtmlBody, kKitchenReceiptHtmlScript)},
      {QStringLiteral("test_receipt_html"), assemble("prindata", kTestReceiptHtmlBody, kTestReceiptHtmlScript)},
      {QStringLiteral("close_batch_report_html"), assemble("prindata", kCloseBatchReportHtmlBody, kCloseBatchReportHtmlScript)},
      {QStringLiteral("void_report_html"), assemble("printdata", kVoidReportHtmlBody, kVoidReportHtmlScript)},
      {QStringLiteral("remote_kassa_report_html"),
       QLatin1String(kHead) + QStringLiteral("<h2>Report X/Z</h2><hr><div class=\"c\">HTML not implemented</div><hr></body></html>")},
  };
  return all;
}

}  // namespace

namespace TemplateHtml {

QString page(const QString& key) { return pages().value(key); }

}  // namespace TemplateHtml
