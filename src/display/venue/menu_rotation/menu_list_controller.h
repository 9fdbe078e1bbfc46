#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc.h"
#include "display/venue/menu_rotation/schedule_rows.h"
#include "display/venue/venue_list_page.h"
#include "domain/venue/menu_rotation/menu_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;
class Navigator;

struct MenuListServices : VenueListPorts {
  std::shared_ptr<MenuRotationListBloc> list;
  std::shared_ptr<AddMenuRotationBloc> writes;
  // Forgets what an earlier menu editor left in its draft.
  std::function<void()> freshEditor;
};

// The menu list ("/menu-rotation-dashboard"): the live menus filtered by
// name as the operator types, "Add Menu +", and per menu Edit and Delete;
// a delete asks first, then the access PIN of "s_menu" with its delete flag.
//
// Lives per page; both machines are the device's and outlive it.
class MenuListController : public VenueListPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the menu list")
  Q_PROPERTY(bool hasDrawer READ hasDrawer CONSTANT)

 public:
  static constexpr int kSnackMs = 4000;

  explicit MenuListController(MenuListServices services, QObject* parent = nullptr);
  ~MenuListController() override;

  bool loading() const { return s_.list->state().status == RecordListStatus::loading; }
  bool hasDrawer() const { return s_.isFirstRoute && s_.isFirstRoute(); }
  const std::vector<SMenu>& shown() const { return s_.list->state().records; }

  Q_INVOKABLE void setSearch(const QString& text);
  Q_INVOKABLE void open(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void back();

 private:
  void add();
  void openMenu(const SMenu& menu);
  QCoro::Task<> removeConfirmed(QString id);

  MenuListServices s_;
  std::unique_ptr<RecordListBinding<SMenu, MenuListRow>> binding_;
  std::shared_ptr<int> emitted_ = std::make_shared<int>(0);
};
