#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "display/app_store/app_store_blocs.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AppStoreRemoteRepository;
class Navigator;
class SideDrawer;

// One tile of the store's list.
struct AppStoreRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString description MEMBER description)
  Q_PROPERTY(bool installed MEMBER installed)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;
  QString description;
  bool installed = false;
  bool selected = false;

  bool operator==(const AppStoreRow&) const = default;
};

struct AppStoreScreenServices {
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  std::function<SideDrawer*()> drawer;
  // The store of the whole run, with its cache.
  std::function<std::shared_ptr<AppStoreRemoteRepository>()> repository;
};

// The store page ("/app-store"), one per opening: the list with its search
// and, for the selected tile, the application's details beside it (wide
// windows) or over it. Tapping the selected tile closes the details,
// another tile replaces them.
class AppStoreScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell for the store page")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(RecordListModelBase* apps READ apps CONSTANT)
  Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
  Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY detailsChanged)
  Q_PROPERTY(Status detailsStatus READ detailsStatus NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsError READ detailsError NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsName READ detailsName NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsDeveloper READ detailsDeveloper NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsDescription READ detailsDescription NOTIFY detailsChanged)
  Q_PROPERTY(bool detailsInstalled READ detailsInstalled NOTIFY detailsChanged)

 public:
  enum class Status { Loading, Loaded, Error };
  Q_ENUM(Status)

  explicit AppStoreScreenController(AppStoreScreenServices services, QObject* parent = nullptr);
  ~AppStoreScreenController() override;

  Status status() const;
  QString errorText() const;
  RecordListModelBase* apps() { return &apps_; }
  bool searching() const { return searching_; }
  bool hasDetails() const { return details_ != nullptr; }
  Status detailsStatus() const;
  QString detailsError() const;
  QString detailsName() const;
  QString detailsDeveloper() const;
  QString detailsDescription() const;
  bool detailsInstalled() const;

  Q_INVOKABLE void openSearch();
  // Closes the field; the list keeps its filter.
  Q_INVOKABLE void closeSearch();
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void tapTile(int row);
  Q_INVOKABLE void closeDetails();
  Q_INVOKABLE void install();
  // Opens the installed application as a mini app.
  Q_INVOKABLE void openApp();
  // Asks first, then removes the application from the account.
  Q_INVOKABLE void askDelete();
  Q_INVOKABLE void openDrawer();

  const AppStoreBloc& bloc() const { return *bloc_; }
  const AppStoreDetailsBloc* details() const { return details_.get(); }

 signals:
  void searchingChanged();
  void detailsChanged();

 protected:
  void refresh() override;

 private:
  AppStoreScreenController(AppStoreScreenServices services, std::shared_ptr<AppStoreRemoteRepository> repository,
                           std::shared_ptr<AppStoreBloc> bloc, QObject* parent);
  std::optional<ApplicationModelExtended> shownApplication() const;

  AppStoreScreenServices services_;
  std::shared_ptr<AppStoreRemoteRepository> repository_;
  std::shared_ptr<AppStoreBloc> bloc_;
  std::shared_ptr<AppStoreDetailsBloc> details_;
  QMetaObject::Connection detailsWatch_;
  RecordListModel<AppStoreRow> apps_;
  std::optional<QString> selected_;
  bool searching_ = false;
};
