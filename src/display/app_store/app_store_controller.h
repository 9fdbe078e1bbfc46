#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/app_store/app_store_details_controller.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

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

// The store page ("/app-store"), one per opening: the list with its search.
// On a wide window the selected tile's details stand in the pane beside the
// list (empty without one): tapping the selected tile closes them, another
// tile replaces them. On a narrow one a tile opens the details page over
// the list.
class AppStoreScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell for the store page")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(RecordListModelBase* apps READ apps CONSTANT)
  Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
  Q_PROPERTY(AppStoreDetailsController* details READ details NOTIFY detailsChanged)

 public:
  enum class Status { Loading, Loaded, Error };
  Q_ENUM(Status)

  // `listBelow` hands over the list a details page covered, when it is there.
  explicit AppStoreScreenController(AppStoreScreenServices services, AppStoreListBelow listBelow = nullptr,
                                    QObject* parent = nullptr);
  ~AppStoreScreenController() override;

  Status status() const;
  QString errorText() const;
  RecordListModelBase* apps() { return &apps_; }
  bool searching() const { return searching_; }
  // The pane's details, or null.
  AppStoreDetailsController* details() const { return details_.get(); }

  Q_INVOKABLE void openSearch();
  // Closes the field; the list keeps its filter.
  Q_INVOKABLE void closeSearch();
  Q_INVOKABLE void search(const QString& text);
  // `wide`: the window shows the details beside the list.
  Q_INVOKABLE void tapTile(int row, bool wide);
  Q_INVOKABLE void closeDetails();
  Q_INVOKABLE void openDrawer();

  const AppStoreBloc& bloc() const { return *bloc_; }

 signals:
  void searchingChanged();
  void detailsChanged();

 protected:
  void refresh() override;

 private:
  struct LaterDelete {
    void operator()(QObject* object) const;
  };

  AppStoreScreenController(AppStoreScreenServices services, AppStoreListBelow listBelow,
                           std::shared_ptr<AppStoreBloc> bloc, QObject* parent);
  void showDetails(std::unique_ptr<AppStoreDetailsController, LaterDelete> details);

  AppStoreScreenServices services_;
  AppStoreListBelow listBelow_;
  std::shared_ptr<AppStoreBloc> bloc_;
  // Its pane may still read it while QML lets it go.
  std::unique_ptr<AppStoreDetailsController, LaterDelete> details_;
  RecordListModel<AppStoreRow> apps_;
  std::optional<QString> selected_;
  bool searching_ = false;
};
