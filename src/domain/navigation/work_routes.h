#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The pages of a working shift that several features open: the PIN screen,
// the side drawers and the clock-time screens lead to them. Each names its
// route and path once; the feature that shows a page registers its row.

struct SettingsRouteArgs {
  bool fromLogin = false;
  std::optional<QString> key;

  static constexpr const char* kRoute = "SettingsRoute";
  static constexpr const char* kPath = "/settings";
  static constexpr const char* kRecord = "SettingsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("fromLogin", &SettingsRouteArgs::fromLogin),
                      field("key", &SettingsRouteArgs::key)};
  }
};

struct KioskNewStartRouteArgs {
  std::optional<bool> startedPressed;
  std::optional<QString> key;

  static constexpr const char* kRoute = "KioskNewStartRoute";
  static constexpr const char* kPath = "/kioskNewStart";
  static constexpr const char* kRecord = "KioskNewStartRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("startedPressed", &KioskNewStartRouteArgs::startedPressed),
                      field("key", &KioskNewStartRouteArgs::key)};
  }
};

struct ClockTimeRouteArgs {
  bool fromPinScreen = false;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "ClockTimeRoute";
  static constexpr const char* kPath = "/clock-time";
  static constexpr const char* kRecord = "ClockTimeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("fromPinScreen", &ClockTimeRouteArgs::fromPinScreen),
                      field("key", &ClockTimeRouteArgs::key)};
  }
};

// The Vantor menu. `header` and `server` stand for its header and work-mode
// parts, each {"flag": bool}: set, the signed-in form (the employee's name
// and position, no kiosk button); clear, the name and workplace with the
// "KIOSK" button.
struct VantorMenuEmployeeRouteArgs {
  Json header;             // required
  Json server;             // required
  bool fromLogin = false;  // required
  std::optional<QString> key;

  // The menu with both parts made with `flag`, as every caller builds them.
  static VantorMenuEmployeeRouteArgs withParts(bool flag, bool fromLogin) {
    VantorMenuEmployeeRouteArgs args;
    args.header = Json{{"flag", flag}};
    args.server = Json{{"flag", flag}};
    args.fromLogin = fromLogin;
    return args;
  }

  static constexpr const char* kRoute = "VantorMenuEmployeeRoute";
  static constexpr const char* kPath = "/tovel-menu";
  static constexpr const char* kRecord = "VantorMenuEmployeeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("header", &VantorMenuEmployeeRouteArgs::header),
                      field("server", &VantorMenuEmployeeRouteArgs::server),
                      field("fromLogin", &VantorMenuEmployeeRouteArgs::fromLogin),
                      field("key", &VantorMenuEmployeeRouteArgs::key)};
  }
};

// The sales points dashboard and an installed application, which the
// drawers open.
struct SalesPointsDashboardRouteArgs {
  std::optional<QString> key;
  bool showDrawer = true;

  static constexpr const char* kRoute = "SalesPointsDashboardRoute";
  static constexpr const char* kPath = "/sales-points";
  static constexpr const char* kRecord = "SalesPointsDashboardRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &SalesPointsDashboardRouteArgs::key),
                      field("showDrawer", &SalesPointsDashboardRouteArgs::showDrawer)};
  }
};

struct MiniAppRouteArgs {
  QString title;  // required
  std::optional<QString> url;
  std::optional<QString> applicationId;

  static constexpr const char* kRoute = "MiniAppRoute";
  static constexpr const char* kPath = "/mini-apps";
  static constexpr const char* kRecord = "MiniAppRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("title", &MiniAppRouteArgs::title), field("url", &MiniAppRouteArgs::url),
                      field("applicationId", &MiniAppRouteArgs::applicationId)};
  }
};

// Pages that take no arguments.
struct AuthPinPage {
  static constexpr const char* kRoute = "AuthPinRoute";
  static constexpr const char* kPath = "/pin";
};

struct TimeCardsPage {
  static constexpr const char* kRoute = "TimeCardsRoute";
  static constexpr const char* kPath = "/clock-time/time-cards";
};

struct KitchenPage {
  static constexpr const char* kRoute = "KitchenRoute";
  static constexpr const char* kPath = "/kds";
};

struct OrderReadyPage {
  static constexpr const char* kRoute = "OrderReadyRoute";
  static constexpr const char* kPath = "/order-ready";
};

struct CustomerScreenPage {
  static constexpr const char* kRoute = "CustomerRoute";
  static constexpr const char* kPath = "/customer_screen";
};

struct YorvMainMenuPage {
  static constexpr const char* kRoute = "YorvMainMenuRoute";
  static constexpr const char* kPath = "/yorv-main-menu";
};

// The floor-plan editor.
struct IAreaConstructorPage {
  static constexpr const char* kRoute = "IAreaConstructorRoute";
  static constexpr const char* kPath = "/kAreaConstructor";
};

// The call-back request before a sign-in, and the support, assistant and
// store pages of the drawers.
struct AuthPage {
  static constexpr const char* kRoute = "AuthRoute";
  static constexpr const char* kPath = "/";
};
struct CallMePage {
  static constexpr const char* kRoute = "CallMeRoute";
  static constexpr const char* kPath = "/call-me";
};
struct YorvHelpPage {
  static constexpr const char* kRoute = "YorvHelpRoute";
  static constexpr const char* kPath = "/yorv-help";
};
// The Dravon register's custom item screen.
struct CustomItemPage {
  static constexpr const char* kRoute = "CustomItemRoute";
  static constexpr const char* kPath = "/yorv-custom-item";
};
struct AiChatPage {
  static constexpr const char* kRoute = "AiChatRoute";
  static constexpr const char* kPath = "/ai-chat";
};

// This terminal as its venue's local server, and as a client of one: the
// sign-in and the account settings open them.
struct ServerSettingsPage {
  static constexpr const char* kRoute = "ServerSettingsRoute";
  static constexpr const char* kPath = "/server";
};
struct ServerClientSettingsPage {
  static constexpr const char* kRoute = "ServerClientSettingsRoute";
  static constexpr const char* kPath = "/server-client";
};

struct InventoryImportPage {
  static constexpr const char* kRoute = "InventoryImportRoute";
  static constexpr const char* kPath = "/inventory-import";
};
