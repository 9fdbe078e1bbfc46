#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/partner_portal/partner_catalog_bloc.h"
#include "display/partner_portal/partner_portal_hosting.h"
#include "display/partner_portal/partner_portal_rows.h"
#include "ui_kit/record_list_model.h"

// The partner catalogue: the tree with its one open branch per level, or
// the search hits, and the open partner (the route's "partnerId"). The
// partners section's controller: made as the section opens, shared by the
// catalogue page and the side panel beside a partner's pages.
class PartnerCatalogController : public QObject, public PartnerPortalRouteFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal's page")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
  Q_PROPERTY(bool searching READ searching NOTIFY stateChanged)
  Q_PROPERTY(QString query READ query NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* tree READ treeModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* hits READ hitsModel CONSTANT)
  Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY searchOpenChanged)
  // No partner is chosen: the signed-in partner's own page is open.
  Q_PROPERTY(bool ownPageActive READ ownPageActive NOTIFY activeChanged)

 public:
  enum class Status { Initial, Loading, Idle, Error };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<PartnerCatalogBloc> bloc;
    // The re-assign dialog: the new owner's id, or none when it was closed.
    std::function<QCoro::Task<std::optional<PartnerId>>(PartnerOwnership)> reassign;
    // A partner (none: the signed-in partner) or its editor was chosen.
    std::function<void(std::optional<PartnerId>)> openPartner;
    std::function<void(PartnerId)> openPartnerEditor;
    // The create-partner page, completing once it has closed.
    std::function<QCoro::Task<>()> createPartner;
  };

  explicit PartnerCatalogController(Services services, QObject* parent = nullptr);

  Status status() const;
  bool hasData() const { return state().data.has_value(); }
  bool searching() const;
  QString query() const { return state().searchQuery; }
  QString errorText() const { return state().errorText; }
  QAbstractItemModel* treeModel() { return &tree_; }
  QAbstractItemModel* hitsModel() { return &hits_; }
  const std::vector<PartnerTreeRow>& treeRows() const { return tree_.records(); }
  const std::vector<PartnerSearchRow>& hitRows() const { return hits_.records(); }
  bool searchOpen() const { return searchOpen_; }
  // -1 while the own page is open.
  qint64 activePartnerId() const { return active_.value_or(-1); }
  bool ownPageActive() const { return !active_; }
  const std::vector<int>& expandedPath() const { return path_; }

  Q_INVOKABLE void reload();
  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void closeSearch();
  Q_INVOKABLE void search(const QString& text);
  // The expand button of the tree row at `row`.
  Q_INVOKABLE void toggle(int row);
  // The expand button of the partner `id`: the rows' own `index` is the
  // partner's place among its siblings, not its row.
  Q_INVOKABLE void togglePartner(qint64 id);
  Q_INVOKABLE void choosePartner(qint64 id);
  Q_INVOKABLE void chooseMe();
  // The partner menu's entries.
  Q_INVOKABLE void openProfile(qint64 id);
  Q_INVOKABLE void reassign(qint64 id);
  // The add button: the create-partner page; the tree reloads once it closes.
  Q_INVOKABLE void createPartner();

  void followRoute(const PathParams& params) override;

 Q_SIGNALS:
  void stateChanged();
  void searchOpenChanged();
  void activeChanged();
  // The partner tree changed (a partner moved): lists that depend on it reload.
  void treeChanged();

 private:
  const PartnerCatalogState& state() const { return services_.bloc->state(); }
  void rebuildRows();
  std::optional<PartnerMeta> metaOf(PartnerId id) const;

  Services services_;
  Subscription following_;
  RecordListModel<PartnerTreeRow> tree_;
  RecordListModel<PartnerSearchRow> hits_;
  std::vector<int> path_;
  bool searchOpen_ = false;
  std::optional<PartnerId> active_;
};
