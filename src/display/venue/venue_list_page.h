#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include <qcoro/qcorotask.h>

#include "display/venue/venue_page_ports.h"
#include "ui_kit/forms/master_detail.h"
#include "ui_kit/lists/record_list_controller.h"

// What a venue list page borrows besides: the menu button's action, and
// whether the page is the first of its route stack (it then carries the
// drawer; unset for a page that never does).
struct VenueListPorts : VenuePagePorts {
  std::function<void()> openDrawer;
  std::function<bool()> isFirstRoute;
};

// What a venue section on the kit's master-detail page borrows besides: the
// menu button's action, whether the window is wide (expanded and wider
// layouts, 840 and more, show the list beside the editor) and a new row's id.
struct VenueMasterDetailPorts : VenuePagePorts {
  std::function<void()> openDrawer;
  std::function<bool()> wide;
  std::function<QString()> newId;
};

// A venue page over one list machine: its list as the kit's list pieces
// show it, and the menu button. The page hands its list in once it has made
// it, before the screen sees the page.
//
// Lives per page.
class VenueListPage : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(RecordListController* list READ list CONSTANT)

 public:
  ~VenueListPage() override;

  RecordListController* list() const { return list_; }

  // The menu button: the drawer (or Tovel's menu) takes the page away.
  Q_INVOKABLE virtual void openDrawer();

 protected:
  VenueListPage(std::function<void()> openDrawer, QObject* parent)
      : QObject(parent), openDrawer_(std::move(openDrawer)) {}

  void setList(RecordListController* list) { list_ = list; }

 private:
  std::function<void()> openDrawer_;
  RecordListController* list_ = nullptr;
};

// A venue section on the kit's master-detail page: its list and the editor
// of one record, and the editor bar's actions. The section keeps the
// master-detail page as its last member, so that the open editor goes
// before the rest of the section does.
//
// Lives per screen.
class VenueMasterDetailPage : public VenueListPage {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(KitMasterDetail* detail READ detail CONSTANT)

 public:
  using Pane = KitMasterDetail::Pane;

  ~VenueMasterDetailPage() override;

  virtual KitMasterDetail* detail() = 0;
  bool wide() const;
  Pane pane() const;
  // The open editor's form; none while no editor is open.
  FormModel* form() const;

  // Takes the window's width as the page opens.
  Q_INVOKABLE virtual void start();
  Q_INVOKABLE void updateLayout();
  Q_INVOKABLE void save();
  Q_INVOKABLE virtual void clone() = 0;
  Q_INVOKABLE virtual void remove() = 0;
  Q_INVOKABLE void close();
  // Beside a changed editor the menu button asks the editors' leave
  // question first; beside an unchanged one it goes at once.
  void openDrawer() override;
  // The same, for whoever waits for the end (tests): true once stored.
  virtual QCoro::Task<bool> saveNow();
  virtual QCoro::Task<bool> removeConfirmed() = 0;

 protected:
  VenueMasterDetailPage(const VenueMasterDetailPorts& ports, QObject* parent)
      : VenueListPage(ports.openDrawer, parent), wideNow_(ports.wide) {}

 private:
  const KitMasterDetail* shown() const { return const_cast<VenueMasterDetailPage*>(this)->detail(); }

  std::function<bool()> wideNow_;
};
