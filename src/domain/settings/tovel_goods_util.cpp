#include "domain/settings/tovel_goods_util.h"

#include <stdexcept>

#include "domain/settings/interface_settings.h"
#include "domain/settings/setting_access.h"

QCoro::Task<> TovelGoodsUtil::init() {
  const auto row = co_await SettingAccess::workplace(QStringLiteral("interface.order"));
  grid_.reset();
  if (!row) co_return;
  const Json section = InterfaceSettings::decodeSection(row->keyValue, "interface.order");
  auto it = section.find("tovel_menu_categories_grid");
  if (it == section.end() || it->is_null()) co_return;
  if (!it->is_string())
    throw std::runtime_error("tovel_menu_categories_grid of interface.order is not a text");
  bool ok = false;
  const int parsed = json::qs(it->get<std::string>()).trimmed().toInt(&ok);
  grid_ = ok ? parsed : 0;
}
