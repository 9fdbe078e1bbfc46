#include "data/models/s_employee.h"

#include "core/l10n/app_localizations.h"

using json::optText;
using json::text;
using json::utf8;

namespace {

QString textOrSEmployee(const Json& row, std::string_view key, const QString& fallback) {
  return optText(row, key).value_or(fallback);
}

double numberSEmployee(const Json& row, std::string_view key) { return json::toDouble(text(row, key), 0.0); }

bool flag(const Json& row, std::string_view key) { return text(row, key) == QLatin1String("1"); }

std::optional<QStringList> names(const Json& row, std::string_view key) {
  const auto value = optText(row, key);
  if (!value) return std::nullopt;
  // The list read joins the names with the unit separator, which no name holds.
  return value->split(QChar(0x1f));
}

Json nullableSEmployee(const std::optional<QString>& value) { return value ? Json(utf8(*value)) : Json(); }

SEmployee placeholder(const QString& fio) {
  SEmployee e;
  const QString zero = QStringLiteral("0");
  e.id = e.parentid = e.isgroup = e.mark_deleted = e.percentservice = e.isonline = e.last_action = e.cookie_key =
      e.front2company = e.grafic_id = e.id_depart = e.id_location = e.send_popup = zero;
  e.fio = fio;
  return e;
}

}  // namespace

SEmployee SEmployee::fromJson(const Json& row) {
  SEmployee e;
  const QString zero = QStringLiteral("0");
  e.id = textOrSEmployee(row, "id", zero);
  e.guid = textOrSEmployee(row, "guid", QString());
  e.idout = textOrSEmployee(row, "idout", QString());
  e.idlink = textOrSEmployee(row, "idlink", QString());
  e.parentid = textOrSEmployee(row, "parentid", zero);
  e.isgroup = textOrSEmployee(row, "isgroup", zero);
  e.mark_deleted = textOrSEmployee(row, "mark_deleted", zero);
  e.name = textOrSEmployee(row, "name", QString());
  e.fio = textOrSEmployee(row, "fio", QString());
  e.isuser = optText(row, "isuser");
  e.password = textOrSEmployee(row, "password", QString());
  e.ident = optText(row, "ident");
  e.position = optText(row, "position");
  e.percentservice = textOrSEmployee(row, "percentservice", zero);
  e.isonline = textOrSEmployee(row, "isonline", zero);
  e.last_action = textOrSEmployee(row, "last_action", zero);
  e.cookie_key = textOrSEmployee(row, "cookie_key", zero);
  e.front2company = textOrSEmployee(row, "front2company", zero);
  e.grafic_id = textOrSEmployee(row, "grafic_id", zero);
  e.e_servicepercent = numberSEmployee(row, "e_servicepercent");
  e.e_itempercent = numberSEmployee(row, "e_itempercent");
  e.e_itemservicepercent = numberSEmployee(row, "e_itemservicepercent");
  e.helps = optText(row, "helps");
  e.phone = optText(row, "phone");
  e.email = optText(row, "email");
  e.id_depart = textOrSEmployee(row, "id_depart", zero);
  e.id_location = textOrSEmployee(row, "id_location", zero);
  e.dt_access = optText(row, "dt_access");
  e.send_popup = textOrSEmployee(row, "send_popup", zero);
  e.telegram_user_id = optText(row, "telegram_user_id");
  e.sum_kpi_change = numberSEmployee(row, "sum_kpi_change");
  e.firebase_token = optText(row, "firebase_token");
  e.avatar_image_url = optText(row, "avatar_image_url");
  e.employee_roles = names(row, "employee_roles");
  e.employee_workplaces = names(row, "employee_workplaces");
  return e;
}

Json SEmployee::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["guid"] = utf8(guid);
  j["idout"] = utf8(idout);
  j["idlink"] = utf8(idlink);
  j["parentid"] = utf8(parentid);
  j["isgroup"] = utf8(isgroup);
  j["mark_deleted"] = utf8(mark_deleted);
  j["name"] = utf8(name);
  j["fio"] = utf8(fio);
  j["isuser"] = nullableSEmployee(isuser);
  j["password"] = utf8(password);
  j["ident"] = nullableSEmployee(ident);
  j["position"] = nullableSEmployee(position);
  j["percentservice"] = utf8(percentservice);
  j["isonline"] = utf8(isonline);
  j["last_action"] = utf8(last_action);
  j["cookie_key"] = utf8(cookie_key);
  j["front2company"] = utf8(front2company);
  j["grafic_id"] = utf8(grafic_id);
  j["e_servicepercent"] = e_servicepercent;
  j["e_itempercent"] = e_itempercent;
  j["e_itemservicepercent"] = e_itemservicepercent;
  j["helps"] = nullableSEmployee(helps);
  j["phone"] = nullableSEmployee(phone);
  j["email"] = nullableSEmployee(email);
  j["id_depart"] = utf8(id_depart);
  j["id_location"] = utf8(id_location);
  j["dt_access"] = nullableSEmployee(dt_access);
  j["send_popup"] = utf8(send_popup);
  j["telegram_user_id"] = nullableSEmployee(telegram_user_id);
  j["sum_kpi_change"] = sum_kpi_change;
  j["firebase_token"] = nullableSEmployee(firebase_token);
  j["avatar_image_url"] = nullableSEmployee(avatar_image_url);
  return j;
}

SEmployee SEmployee::noEmployee() {
  return placeholder(AppLocalizations::instance().text(u"printingPaymentReceiptNoEmployee"));
}

SEmployee SEmployee::allEmployees() {
  return placeholder(AppLocalizations::instance().text(u"orderListHintsAllEmployees"));
}

TEmployeeWorkplace TEmployeeWorkplace::fromJson(const Json& row) {
  return TEmployeeWorkplace{text(row, "id"),   text(row, "idlink"), text(row, "parentid"),
                            text(row, "name"), text(row, "wpid"),   text(row, "mark_deleted")};
}

TEmployeeRole TEmployeeRole::fromJson(const Json& row) {
  return TEmployeeRole{text(row, "id"),   text(row, "idlink"), text(row, "parentid"),
                       text(row, "name"), text(row, "rollid"), text(row, "mark_deleted")};
}

SRole SRole::fromJson(const Json& row) {
  SRole r;
  r.id = text(row, "id");
  r.name = text(row, "name");
  // A column the row leaves empty (NULL) or out stays none, so a save does
  // not write it back as the text "null".
  r.idout = optText(row, "idout");
  r.idlink = optText(row, "idlink");
  r.parentid = optText(row, "parentid");
  r.isgroup = optText(row, "isgroup");
  r.mark_deleted = optText(row, "mark_deleted");
  r.dtedit = optText(row, "dtedit");
  return r;
}

Json SRole::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["name"] = utf8(name);
  if (idout) j["idout"] = utf8(*idout);
  if (idlink) j["idlink"] = utf8(*idlink);
  if (parentid) j["parentid"] = utf8(*parentid);
  if (isgroup) j["isgroup"] = utf8(*isgroup);
  if (mark_deleted) j["mark_deleted"] = utf8(*mark_deleted);
  j["dtedit"] = "now()";
  return j;
}

SRole SRole::copyWith(std::optional<QString> markDeleted, std::optional<QString> newName) const {
  SRole copy = *this;
  if (markDeleted) copy.mark_deleted = std::move(markDeleted);
  if (newName) copy.name = std::move(*newName);
  return copy;
}

TRight TRight::fromJson(const Json& row) {
  return TRight{text(row, "id"),   text(row, "rightid"), text(row, "groupid"),
                text(row, "view"), text(row, "edit"),    text(row, "add"),
                text(row, "delete"), text(row, "print"), text(row, "dtedit")};
}

TRightCategory TRightCategory::fromJson(const Json& row) {
  return TRightCategory{text(row, "id"), text(row, "name"), text(row, "rightname"), text(row, "idlink"),
                        text(row, "parentid")};
}

QString TRightCategory::localize() const {
  QString key = rightname;
  key.replace(QLatin1Char('.'), QLatin1Char('_'));
  QVariantMap args;
  args.insert(QStringLiteral("rightName"), key);
  return AppLocalizations::instance().format(u"rightsTranslation", args);
}

SPosition SPosition::fromJson(const Json& row) {
  return SPosition{text(row, "id"), text(row, "idlink"), text(row, "parentid"), text(row, "name")};
}

TEmployeePopup TEmployeePopup::fromJson(const Json& row) {
  TEmployeePopup p;
  p.id = text(row, "id");
  p.dtedit = text(row, "dtedit");
  p.employee_id = text(row, "employee_id");
  p.u_changeOpen = flag(row, "u_changeOpen");
  p.u_changeClose = flag(row, "u_changeClose");
  p.u_Return = flag(row, "u_Return");
  p.u_unBlock = flag(row, "u_unBlock");
  p.u_critRemains = flag(row, "u_critRemains");
  p.u_Receipt = flag(row, "u_Receipt");
  p.u_refusing = flag(row, "u_refusing");
  p.u_PriceChanged = flag(row, "u_PriceChanged");
  p.u_CloseSales = flag(row, "u_CloseSales");
  p.u_Discount = flag(row, "u_Discount");
  p.u_ItemDelete = flag(row, "u_ItemDelete");
  p.u_OtherEmployeesReport = flag(row, "u_OtherEmployeesReport");
  return p;
}
