#include "data/models/s_automated_point.h"

using json::optText;
using json::text;

namespace {
int pointInteger(const Json& row, std::string_view key) {
  bool ok = false;
  const int value = text(row, key).trimmed().toInt(&ok);
  return ok ? value : 0;
}
}  // namespace

const char* SAutomatedPoint::columnList() {
  return "id, guid, idout, idlink, parentid, isgroup, mark_deleted, name, organisation, login, menuid, menu_root_id, "
         "password, pwdexit, cashid, slipid, cashclientid, slipclientid, isonline, last_action, cookie_key, "
         "servicepercent, useservicepercent, printsubordinfastfood, printsubord, printorder, printorderpay, "
         "pwdorderunlock, zreportonclose, pwdrefuse, timezone, cityid, address, with_gifts, giftpaytype, "
         "usechoosetable, printserverip, uselocation, pwdclient, pwdReturn, pwdStopList, pwdDivide, askCount, "
         "askPrice, pwdChangePrice, useChangePrice, pwdReportAktReal, pwdReportPoSchetam, pwdReportItogoviyReport, "
         "pwdReportZakazOtkaz, pwdReportOtkaz, pwdReportX, useURV, idpointurv, pwdAddClientFromFront, pwdClose, "
         "typeOfDiscountService, infostring, pwdservicepercent, pwdCombo, pwdDiscount, doNotUseMenuDesign, "
         "waiterCanTakePayment, defaultFolderDuringAddClient, divChangeWorkplace, pwdDeleteFromOrder, blockZeroSale, "
         "searchInMenu, materialsSumMoreServiceSum, status, nameForPrint, jTimeStart, jTimeEnd, expiration_date, "
         "useBuyerDisplay, warehouseid, type_inout, rememberAboutDiscount, switchOffCompAfterClose, alwaysUseNote, "
         "useFR, noSaldoButton, use_packed_conduct, allowdividepaytype, askguestcount, dtedit, useCumulativeSystem, "
         "cumulativeTypePay, delete_orders, useTableDesign, pwdReportRemains, pwdReportMaterial, warn_about_remains, "
         "old_price_id, sell_price_id, buy_price_id, debtid, cash_can_change_order, choose_price_type_front, "
         "not_allow_negative_remains_sale, v365PayType, pwdPrintCopy, pwdChangeTable, pwdChangeCassTab, "
         "creditTypePay, logo_image_url, phone, is_service_after_discount, tips_deduction";
}

SAutomatedPoint SAutomatedPoint::fromJson(const Json& row) {
  SAutomatedPoint p;
  p.id = text(row, "id");
  p.name = text(row, "name");
  p.nameForPrint = text(row, "nameForPrint");
  p.slipid = text(row, "slipid");
  p.cashid = text(row, "cashid");
  p.cashclientid = text(row, "cashclientid");
  p.askCount = text(row, "askCount");
  p.askguestcount = pointInteger(row, "askguestcount");
  p.divChangeWorkplace = pointInteger(row, "divChangeWorkplace");
  p.logo_image_url = text(row, "logo_image_url");
  p.phone = optText(row, "phone").value_or(QString());
  p.timezone = text(row, "timezone");
  p.infostring = text(row, "infostring");
  return p;
}
