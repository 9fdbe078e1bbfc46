/*
 * Builds the HTML text of printable documents and hands it out by key. Most pages come from
 * `assemble`, which joins a shared head, an empty data array, a body of elements with ids, shared
 * JavaScript helpers and a script that fills the body from the array's first record. The other
 * pages are the head plus fixed markup. A page fills only if the array name given to `assemble`,
 * the name its script reads and the ids in its body agree. The whole set is made at the first
 * lookup and kept.
 */
#include "hardware/printer/template_html.h"

#include <QHash>

namespace {

// Leaves the body element open, so whatever is joined to it has to close both `body` and `html`.
// Its classes are used elsewhere: `addRow` sets `r`, while `show` and `picture` switch `hidden`,
// so renaming one here breaks those helpers.
const char* const kHead = R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body{font-family:monospace;width:500px;margin:0 auto}h1,h2,.c{text-align:center}table{width:100%;border-collapse:collapse}
td.r{text-align:right}hr{border:0;border-top:1px dashed #000}.hidden{display:none}</style></head><body>)page";

// `put`, `show` and `picture` skip an id the page lacks; `addRow` then returns null. `has` counts
// missing, empty, "null", "false" and zero values as absent: "0.00" becomes 0 and fails, while
// "12.50" passes. `money` turns 3.5 into "3.50" and leaves text such as "abc" unchanged. `addRow`
// right-aligns the last cell unless it is the only one. `eachList` ignores anything but an array,
// and `eachMap` ignores arrays. `picture` shows an image only for a string made up of base64
// characters.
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

// Parts that can vanish carry an id on the row or box itself, such as `employeeRow` and
// `sharedBox`, so that `show` hides the caption with the value. The QR image starts hidden because
// the script calls `picture` only for a fiscal receipt.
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
// Item lines may be ready `title`/`value` pairs or raw items with `fullName` and `sum`; a prepared
// list wins over the raw one even when empty. An array in `discountRows` likewise shuts out the
// other two discount rows. For the cash discount and `svc`, a missing flag differs from a false
// one: with `cashDiscountSum` 2.00, no `showCashDiscount` at all still gives the row, but `false`
// gives none. Sums tested with `Number(...)>0` must be bare numerals, as "$1.56" becomes NaN. With
// `isBill` set, payments, tips and signature are left out.
const char* const kPaymentReceiptHtmlScript = R"page(
var d=data[0]||{},c=d.content||{},l=d.labels||{};
put("companyName",c.companyName);put("address",c.address);put("note",cap(c.note));put("orderId",c.orderId);
put("tableName",c.tableName);put("paymentLabel",c.paymentLabel);
put("employeeL",l.employee);put("employee",c.employee);show("employeeRow",has(c.employee));
put("customerL",l.customer);put("customer",c.customer);show("customerRow",has(c.customer));
put("dateL",l.dateTitle);put("date",(c.createdDate||"")+" "+(c.createdTime||""));
put("copyTitle",l.copyTitle);show("copyTitle",has(c.isCopy));
function item(id){return function(i){if(i.title!==undefined){addRow(id,[i.title,i.value]);return;}
addRow(id,[(i.isModifier=="1"?"    ":"")+(i.fullName||""),i.sum]);};}
var shared=c.centerItemLines||c.centerItems,own=c.itemLines||c.items;
put("sharedL",l.sharedItems);put("sharedAmountL",l.itemsAmount);eachList(shared,item("shared"));
show("sharedBox",Array.isArray(shared)&&shared.length>0);
put("itemsL",l.itemsOrdered);put("itemsAmountL",l.itemsAmount);eachList(own,item("items"));
if(has(c.subtotal))addRow("totals",[l.subtotalTitle,c.subtotal]);
if(Array.isArray(c.discountRows))eachList(c.discountRows,function(r){addRow("totals",[r.title,r.value]);});
else if(has(c.showDiscountSum))addRow("totals",[l.discountSumTitle,c.discountSum]);
else if(Number(c.discount)>0)addRow("totals",[l.discountTitle,c.discount]);
if(has(c.showCashDiscount))addRow("totals",[l.cashDiscountSumTitle,c.cashDiscountSum]);
else if(c.showCashDiscount===undefined&&Number(c.cashDiscountSum)>0)addRow("totals",[l.cashDiscountSumTitle,c.cashDiscountSum]);
if(has(c.serviceSum))addRow("totals",[l.gratuityTitle,c.serviceSum]);
if(has(c.showTaxExempt))addRow("totals",[l.taxExemptTitle,l.taxExemptApplied]);
if(Number(c.notIncludedTaxSum)>0)addRow("totals",[l.addedTaxesTitle,c.notIncludedTaxSum]);
eachMap(c.notIncludedTaxes,function(k,v){addRow("totals",[k,v]);});
if(Number(c.includedTaxSum)>0)addRow("totals",[l.includedTaxesTitle,c.includedTaxSum]);
eachMap(c.includedTaxes,function(k,v){addRow("totals",[k,v]);});
if(has(c.totalSum))addRow("totals",[l.totalSumTitle,c.totalSum]);
if(has(c.showsvc))addRow("totals",[l.svcDiscountName,c.svc]);
else if(c.showsvc===undefined&&c.svc!==undefined)addRow("totals",[l.svcTitle,c.svc]);
if(c.totalCash!==undefined&&c.showsvc===undefined)addRow("totals",[l.totalCashTitle,c.totalCash]);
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
// Company name and address come from `labels` here, while the payment receipt takes them from
// `content`. No row depends on its value: an absent card number leaves its caption beside an empty
// cell. The `||""` keeps a missing date or time from printing as "undefined".
const char* const kMerchantReceiptHmtlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("companyName",l.companyName);put("address",l.address);put("note",cap(c.note));
addRow("rows",[l.employee,c.employee]);addRow("rows",[l.customer,c.customer]);
addRow("rows",[l.dateTitle,(c.createdDate||"")+" "+(c.createdTime||"")]);addRow("rows",[l.cardType,c.cardType]);
addRow("rows",[l.cardNum,c.cardNum]);addRow("rows",[l.cardHold,c.cardHold]);
put("tipsL",l.tipsTitle);put("tips",c.tipsSum);put("license",l.license);
)page";
// The `items` element must exist, because the script uses the row that `addRow` returns without
// testing it for null.
const char* const kKitchenReceiptHtmlBody = R"page(
<h2 id="subdivision"></h2><div class="c"><span id="idout"></span> <span id="tableName"></span></div><div class="c" id="note"></div>
<table><tr><td id="printedL"></td><td class="r" id="printed"></td></tr></table><hr>
<table><thead><tr><td>#</td><td id="nameL"></td></tr></thead><tbody id="items"></tbody></table><hr>
<div class="c"><span id="license"></span> <span id="lastBuild"></span></div>
)page";
// `last` is the name cell of the latest row, and a modifier is written into it after a line break
// instead of opening a row. Burger, modifier Cheese, an entry named "empty" and Soup give row 1
// with Burger and Cheese and row 2 with Soup; the "empty" entry uses up no number. A modifier
// ahead of the first dish has no cell to join and gets a numbered row. The cell's class is cleared
// because `addRow` right-aligns the last cell.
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
// Values come from the record itself, not from `content` or `labels`, so the captions are written
// here. Each pair is caption and field name: `["Port","printerPort"]` prints "Port" with
// `d.printerPort`, and a new line needs only a new pair.
const char* const kTestReceiptHtmlScript = R"page(
var d=prindata[0]||{};put("nameApp",d.nameApp);
[["Version","lastBuild"],["Date","createdDate"],["Name","printerName"],["Type","printerType"],["Paper size","printerSize"],
["IP address","printerIP"],["Port","printerPort"],["WorkPlace","wp"]].forEach(function(r){addRow("rows",[r[0],d[r[1]]]);});
picture("qr",d.qrImage);
)page";
const char* const kCloseBatchReportHtmlBody = R"page(
<h2 id="title"></h2><table><thead><tr><td id="itemL"></td><td class="r" id="totalL"></td></tr></thead><tbody id="rows"></tbody></table>
)page";
// Without an array in `c.transaction`, `eachList` does nothing and the page shows its title and
// column headings alone.
const char* const kCloseBatchReportHtmlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("title",l.receiptTitle);put("itemL",l.tableItem);put("totalL",l.tableTotal);
eachList(c.transaction,function(t){addRow("rows",[t.item,t.amount]);});
)page";
const char* const kVoidReportHtmlBody = R"page(
<h2>Voids and Discounts</h2><table id="rows"></table>
)page";
// This script reads `printdata`, where several others read `prindata`; `pages` passes the matching
// name, so the two must change together. Amounts get a prefix: "15.00" prints as "$ 15.00", and a
// missing amount leaves the prefix alone.
const char* const kVoidReportHtmlScript = R"page(
var c=(printdata[0]||{}).content||{};
addRow("rows",["Orders voided",c.voids]);addRow("rows",["Void amount","$ "+(c.voidsAmount||"")]);
addRow("rows",["Discounts",c.discounts]);addRow("rows",["Discounts Amount","$ "+(c.discountsAmount||"")]);
addRow("rows",["Refunds",c.refunds]);addRow("rows",["Refund Amount","$ "+(c.refundsAmount||"")]);
)page";

const char* const kDeliveryReceiptHtmlBody = R"page(
<h2 id="title"></h2><div class="c" id="note"></div><div class="c" id="clientName"></div><div class="c" id="clientPhone"></div>
<div class="c" id="address"></div><table id="times"></table><hr>
<table><thead><tr><td id="itemsL"></td><td class="r" id="itemsAmountL"></td></tr></thead><tbody id="items"></tbody></table>
<table id="sharedBox"><thead><tr><td id="sharedL"></td><td></td></tr></thead><tbody id="shared"></tbody></table><hr>
<table id="totals"></table><table id="payments"></table><div id="paymentDataL"></div><table id="paymentData"></table>
<div class="c"><span id="license"></span> <span id="lastBuild"></span></div>
)page";
// `line` returns the two cells of an item. A shared item shows its full price in brackets and its
// amount divided by `splitCount`: quantity 1 at price 10 split by 4 gives "X1.00 Pizza (10.00)"
// and "2.50". A missing or zero `splitCount` becomes 1, which avoids dividing by zero. Tax
// breakdowns appear only when their sum is above zero, whereas the payment receipt lists them
// regardless. The list of payments is `paymentItems` here, not `paymentItem`. The text contains
// `)"`, so it needs the `page` delimiter to end in the right place.
const char* const kDeliveryReceiptHtmlScript = R"page(
var d=prindata[0]||{},c=d.content||{},l=d.labels||{};
put("title",l.recieptTitle);put("note",c.note);put("clientName",c.clientName);put("clientPhone",c.clientPhone);
put("address",c.address);
addRow("times",[(l.createdDateTitle||"")+" "+(c.createdDate||""),(l.createdTimeTitle||"")+" "+(c.createdTime||"")]);
addRow("times",[(l.printedDateTitle||"")+" "+(c.printedDate||""),(l.printedTimeTitle||"")+" "+(c.printedTime||"")]);
function line(i,extra,amount){var name=(i.isModifier=="1"?"    ":"")+"X"+money(i.quantity)+" "+(i.name||"")+extra;
if(Number(i.discountPercent)>0)name+="\nDiscount("+i.discountPercent+"%)";return [name,amount];}
put("itemsL",l.itemsOrdered);put("itemsAmountL",l.itemsAmount);
eachList(c.items,function(i){addRow("items",line(i,"",money(i.price)));});
put("sharedL",l.sharedItems);var split=Number(c.splitCount)||1;
eachList(c.centerItems,function(i){addRow("shared",line(i," ("+money(i.price)+")",money(Number(i.price)/split)));});
show("sharedBox",Array.isArray(c.centerItems)&&c.centerItems.length>0);
addRow("totals",[l.subtotalTitle,c.subtotal]);addRow("totals",[l.totalSumTitle,c.totalSum]);
if(Number(c.discount)>0)addRow("totals",[l.discountTitle,c.discount]);
if(Number(c.serviceSum)>0)addRow("totals",[l.gratuityTitle,c.serviceSum]);
if(Number(c.deliverySum)>0)addRow("totals",[l.deliverySumTitle,c.deliverySum]);
addRow("totals",[l.taxTitle,c.taxSum]);
if(Number(c.includedTaxSum)>0){addRow("totals",[l.includedTaxesTitle,c.includedTaxSum]);eachMap(c.includedTaxes,function(k,v){addRow("totals",["\u2713 "+k,v]);});}
if(Number(c.notIncludedTaxSum)>0){addRow("totals",[l.addedTaxesTitle,c.notIncludedTaxSum]);eachMap(c.notIncludedTaxes,function(k,v){addRow("totals",["\u2713 "+k,v]);});}
var bill=has(c.isBill);
if(!bill){eachList(c.paymentItems,function(p){addRow("payments",[p.name,p.sum]);});
addRow("payments",[l.totalPaidTitle,c.paidSum]);addRow("payments",[l.tipsTitle,c.tipsSum]);}
var anyPd=false;eachMap(c.paymentData,function(k,v){anyPd=true;if(v!=="null")addRow("paymentData",[k,v]);});
put("paymentDataL",bill?c.paymentDataTitle:l.isPaymentDataInfo);show("paymentDataL",anyPd);
put("license",c.license);put("lastBuild",c.lastBuild);
)page";
const char* const kDailyReportHtmlBody = R"page(
<div class="c" id="reportTitle"></div><h2>Manager report</h2><table id="rows"></table>
)page";
// `section` writes a heading row and then one row for each caption and field pair: `["Tax","tax"]`
// prints "Tax" with `c.tax`. Everything goes into the one table `rows`, so the order of the calls
// is the order on the page, with `salesData` and tips falling before the audit.
const char* const kDailyReportHtmlScript = R"page(
var c=(printdata[0]||{}).content||{};put("reportTitle",c.reportTitle);
addRow("rows",["From",c.from]);addRow("rows",["To",c.to]);

function section(title,rows){addRow("rows",[title,""]).className="c";rows.forEach(function(r){addRow("rows",[r[0],c[r[1]]]);});}
var audit=[["Open orders","opened_orders"],["Average checks","average_checks"],["Transactions","transactions"],
["Order count","order_count"],["Guest count","guest_count"]];
var voids=[["Orders voided","voids"],["Void amount","void_amount"],["Refund count","refund_count"],
["Refund sum","refund_amount"],["Discounts","discounts"],["Discounts amount","discounts_amount"]];

section("Sales and Taxes Summary",[["Total Sales","total_sales"],["Total net sales","total_net_sales"],["Tax","tax"]]);
eachList(c.salesData,function(s){addRow("rows",[s.name,s.quantity]);});addRow("rows",["Tips",c.tips]);
section("Audit",audit);section("Voids and Discounts",voids);
)page";
const char* const kWaiterReportHtmlBody = R"page(
<div class="c" id="reportTitle"></div><h2>Waiter Report</h2><table id="rows"></table><div>&nbsp;</div><div>&nbsp;</div>
)page";
// The title field is `report_title`, whereas the daily report reads `reportTitle`. `section`,
// `audit` and `voids` repeat those of the daily report, as the pages share only `kHelpers`; a
// field renamed in one needs the same change in the other.
const char* const kWaiterReportHtmlScript = R"page(
var c=(printdata[0]||{}).content||{};put("reportTitle",c.report_title);
[["Employee","employee"],["Date of report","date_report"],["Start shift","from"],["End shift","to"],
["Total hours","totalHours"]].forEach(function(r){addRow("rows",[r[0],c[r[1]]]);});

function section(title,rows){addRow("rows",[title,""]).className="c";rows.forEach(function(r){addRow("rows",[r[0],c[r[1]]]);});}
var audit=[["Open orders","opened_orders"],["Average checks","average_checks"],["Transactions","transactions"],
["Order count","order_count"],["Guest count","guest_count"]];
var voids=[["Orders voided","voids"],["Void amount","void_amount"],["Refund count","refund_count"],
["Refund sum","refund_amount"],["Discounts","discounts"],["Discounts amount","discounts_amount"]];

section("Sales and Taxes Summary",[["Total net sales","total_net_sales"],["Tax","tax"],["Total sales","total_sales"]]);
eachList(c.salesData,function(s){addRow("rows",[s.name,s.quantity]);});addRow("rows",["Tips",c.tips]);
section("Audit",audit);section("Voids and Discounts",voids);
)page";
// The five headings match the five cells the script adds per item, so a new column is needed in
// both places.
const char* const kProductReportHtmlBody = R"page(
<div class="c" id="date"></div><h2 id="reportTitle"></h2>
<table><thead><tr><td>Name</td><td>Amount</td><td>Cost</td><td>Tax</td><td>Total</td></tr></thead><tbody id="items"></tbody></table><hr>
<table id="totals"></table><div class="c"><span id="license"></span> <span id="lastBuild"></span></div>
)page";
// Item figures pass through `money`, so an amount of 3 prints as "3.00". The `itemsTotal` rows
// print as they come, which leaves their format to the data.
const char* const kProductReportHtmlScript = R"page(
var d=prindata[0]||{};put("date",d.date);put("reportTitle",d.reportTitle);
eachList(d.itemsData,function(i){addRow("items",[i.itemName,money(i.itemAmount),money(i.itemCost),money(i.itemTax),money(i.itemTotal)]);});
eachList(d.itemsTotal,function(i){addRow("totals",[i.itemsName,i.itemsAmount,i.itemsCost,i.itemsTax,i.itemsTotal]);});
put("license",d.license);put("lastBuild",d.lastBuild);
)page";
const char* const kCalendarReportHtmlBody = R"page(
<div class="c" id="date"></div><h2 id="reportTitle"></h2><div id="sections"></div><div class="c" id="footer"></div>
)page";
// Each entry of `parts` holds the heading's field, the list's field, column headings or null, the
// keys of a row, and whether cells after the first go through `money`. The second entry makes a
// heading from `d.title2` and the table `part1`, where an `itemAmount` of 3 prints as "3.00". The
// table joins the document before its rows are added, because `addRow` looks it up by id. A part
// without a list still gets its heading.
const char* const kCalendarReportHtmlScript = R"page(
var d=prindata[0]||{};put("date",d.date);put("reportTitle",d.reportTitle);
var five=["Name","Amount","Cost","Tax","Total"];
var parts=[["title1","salesStatic",null,["name","sum"],false],["title2","productSales",five,["itemName","itemAmount","itemCost","itemTax","itemTotal"],true],
["title3","salesAndTaxes",null,["name","sum"],true],["title4","paymentDetails",null,["name","sum"],true],
["title5","salesEmployees",five,["name","quantity","price","taxSum","totalSum"],true],["title6","tipouts",null,["name","sum"],true],
["title7","totalDiscount",["Name","Amount","Cost"],["name","quantity","sum"],true]];
parts.forEach(function(p,n){var h=document.createElement("h3");h.textContent=d[p[0]]===undefined?"":String(d[p[0]]);
el("sections").appendChild(h);var t=document.createElement("table");t.id="part"+n;el("sections").appendChild(t);
if(p[2])addRow(t.id,p[2]);eachList(d[p[1]],function(r){addRow(t.id,p[3].map(function(k,i){
return (p[4]&&i>0)?money(r[k]):r[k];}));});});
put("footer","VelmarPOS v"+(d.license===undefined?"":d.license)+" "+(d.lastBuild===undefined?"":d.lastBuild));
)page";
const char* const kProductLabelHtmlBody = R"page(
<div style="border:1px solid #000;padding:4px"><div class="c" id="name"></div><hr><div class="c"><svg id="barcode"></svg>
<div id="digits" style="font-size:18px"></div></div><hr><div class="c" id="price"></div></div>
)page";
// Draws a 13-digit code as EAN-13 bars. The first digit has no bars of its own: it picks the row
// of `P` that says whether `L` or `G` encodes each of the next six digits. For a code starting
// with 400, `P[4]` is "LGLLGG", so the first 0 becomes 0001101 and the second 0100111. The last
// six digits use `R`. That makes 3+42+5+42+3 = 95 bits, 190 wide at 2 per bit. Other codes get no
// bars, only their text.
const char* const kProductLabelHtmlScript = R"page(
var c=(prindata[0]||{}).content||{};put("name",c.name);put("price","Price: "+(c.price===undefined?"":c.price));
var L=["0001101","0011001","0010011","0111101","0100011","0110001","0101111","0111011","0110111","0001011"];
var G=["0100111","0110011","0011011","0100001","0011101","0111001","0000101","0010001","0001001","0010111"];
var R=["1110010","1100110","1101100","1000010","1011100","1001110","1010000","1000100","1001000","1110100"];
var P=["LLLLLL","LLGLGG","LLGGLG","LLGGGL","LGLLGG","LGGLLG","LGGGLL","LGLGLG","LGLGGL","LGGLGL"];
var code=String(c.barcode===undefined?"":c.barcode);
if(/^[0-9]{13}$/.test(code)){var bits="101";for(var i=1;i<7;i++){var dg=+code[i];bits+=P[+code[0]][i-1]=="L"?L[dg]:G[dg];}
bits+="01010";for(var j=7;j<13;j++)bits+=R[+code[j]];bits+="101";var svg=el("barcode"),ns="http://www.w3.org/2000/svg";
svg.setAttribute("width",bits.length*2);svg.setAttribute("height",100);
for(var k=0;k<bits.length;k++)if(bits[k]=="1"){var r=document.createElementNS(ns,"rect");r.setAttribute("x",k*2);
r.setAttribute("width",2);r.setAttribute("height",100);svg.appendChild(r);}}
put("digits",code);
)page";
const char* const kPriceTicketHtml = R"page(<div style="border:1px solid #000;width:240px;padding:4px">
<div>Item Name: Sample item</div><div>Item Short Code: 1001</div><div>Item ID: 1</div><div>Item Price: 9.99</div></div></body></html>)page";
// A fixed sample without a script. Its figures agree, 12.50 + 1.00 + 6.00 = 19.50 and 1.56 tax
// makes 21.06, so a changed price has to be carried through to the totals.
const char* const kNewReceiptHtml = R"page(<h2>Velmar Bistro</h2><div class="c">555-0100</div><div class="c">1 Main St</div><div class="c">****************************************</div>
<table><tr><td>Order</td><td class="r">#1024</td></tr><tr><td>Server</td><td class="r">Anna</td></tr>
<tr><td>Date</td><td class="r">03/05/2025 02:07 PM</td></tr></table><div class="c">****************************************</div>
<table><tr><td>1 Burger</td><td class="r">12.50</td></tr><tr><td>&nbsp;&nbsp;+ Cheese</td><td class="r">1.00</td></tr>
<tr><td>2 Lemonade</td><td class="r">6.00</td></tr></table><div class="c">****************************************</div>
<table><tr><td>Subtotal</td><td class="r">19.50</td></tr><tr><td>Tax</td><td class="r">1.56</td></tr>
<tr><td><b>Total</b></td><td class="r"><b>21.06</b></td></tr></table><div class="c">****************************************</div>
<div class="c">Velmar POS</div></body></html>)page";
// Draws a sample order held in the page, with its own code because `kHelpers` is not part of this
// page. An addition that is text prints as it is, and one of another type prints as JSON. The
// adjacent literals join into one string, with the break inside the script.
const char* const kNewOrderHtml = R"page(<h2>Velmar Bistro</h2><div class="c">555-0100</div><div class="c">1 Main St</div><hr>
<table><tr><td>Order</td><td class="r">#1024</td></tr><tr><td>Server</td><td class="r">Anna</td></tr>
<tr><td>Date</td><td class="r">03/05/2025 02:07 PM</td></tr></table><hr><table id="items"></table><hr>
<script>var order = {items: [{name: "1 Burger", additions: []}, {name: "2 Lemonade", additions: ["No ice"]}]};
)page" R"page(function addition(a){return typeof a==="string"?a:JSON.stringify(a);}
order.items.forEach(function(i){var t=document.getElementById("items");var tr=document.createElement("tr");
var td=document.createElement("td");td.textContent=i.name;tr.appendChild(td);t.appendChild(tr);
i.additions.forEach(function(a){var r=document.createElement("tr");var c=document.createElement("td");
c.textContent="  + "+addition(a);r.appendChild(c);t.appendChild(r);});});</script></body></html>)page";

// Makes one page, with `array` as the name of the variable its script reads. That variable is
// declared with `var` in a script element of its own, which makes it global and so visible to the
// later script. The page script follows the body because `getElementById` finds only elements
// already parsed. The head, the name and the helpers are read as Latin-1 and must stay ASCII,
// while body and script are read as UTF-8.
QString assemble(const char* array, const char* body, const char* script) {
  // The data array comes first in the text so that it holds the first "[]".
  return QLatin1String(kHead) + QStringLiteral("<script>var ") + QLatin1String(array) +
         QStringLiteral(" = [];</script>") + QString::fromUtf8(body) + QStringLiteral("<script>") +
         QLatin1String(kHelpers) + QString::fromUtf8(script) + QStringLiteral("</script></body></html>");
}

// Keys are compared exactly, so `merchant_receipt_hmtl` is found only in that spelling. The array
// name in an entry has to be the one its script reads: with `prindata` passed for
// `kVoidReportHtmlScript`, `printdata` would be undeclared and the script would stop before
// filling anything.
const QHash<QString, QString>& pages() {
  // Filled on the first call, which C++ runs once even when threads arrive together, and not
  // changed afterwards.
  static const QHash<QString, QString> all = {
      {QStringLiteral("payment_receipt_html"), assemble("data", kPaymentReceiptHtmlBody, kPaymentReceiptHtmlScript)},
      {QStringLiteral("merchant_receipt_hmtl"), assemble("prindata", kMerchantReceiptHmtlBody, kMerchantReceiptHmtlScript)},
      {QStringLiteral("kitchen_receipt_html"), assemble("prindata", kKitchenReceiptHtmlBody, kKitchenReceiptHtmlScript)},
      {QStringLiteral("test_receipt_html"), assemble("prindata", kTestReceiptHtmlBody, kTestReceiptHtmlScript)},
      {QStringLiteral("close_batch_report_html"), assemble("prindata", kCloseBatchReportHtmlBody, kCloseBatchReportHtmlScript)},
      {QStringLiteral("void_report_html"), assemble("printdata", kVoidReportHtmlBody, kVoidReportHtmlScript)},
      {QStringLiteral("delivery_receipt_html"), assemble("prindata", kDeliveryReceiptHtmlBody, kDeliveryReceiptHtmlScript)},
      {QStringLiteral("daily_report_html"), assemble("printdata", kDailyReportHtmlBody, kDailyReportHtmlScript)},
      {QStringLiteral("waiter_report_html"), assemble("printdata", kWaiterReportHtmlBody, kWaiterReportHtmlScript)},
      {QStringLiteral("product_report_html"), assemble("prindata", kProductReportHtmlBody, kProductReportHtmlScript)},
      {QStringLiteral("calendar_report_html"), assemble("prindata", kCalendarReportHtmlBody, kCalendarReportHtmlScript)},
      {QStringLiteral("product_label_html"), assemble("prindata", kProductLabelHtmlBody, kProductLabelHtmlScript)},
      {QStringLiteral("price_ticket_html"), QLatin1String(kHead) + QString::fromUtf8(kPriceTicketHtml)},
      {QStringLiteral("new_receipt_html"), QLatin1String(kHead) + QString::fromUtf8(kNewReceiptHtml)},
      {QStringLiteral("new_order_html"), QLatin1String(kHead) + QString::fromUtf8(kNewOrderHtml)},
      {QStringLiteral("remote_kassa_report_html"),
       QLatin1String(kHead) + QStringLiteral("<h2>Report X/Z</h2><hr><div class=\"c\">HTML not implemented</div><hr></body></html>")},
  };
  return all;
}

}  // namespace

namespace TemplateHtml {

// The returned `QString` shares its text with the stored one until written to, so a caller can put
// data into it without altering the kept page.
QString page(const QString& key) { return pages().value(key); }

}  // namespace TemplateHtml
