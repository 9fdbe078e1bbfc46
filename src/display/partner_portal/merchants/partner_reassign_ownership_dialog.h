#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/partner_portal_rows.h"
#include "domain/partner_portal/reassign_owner_partner_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The re-assign dialog of a merchant account or a sub-partner: the partner
// tree with the current owner chosen, "My merchants" for the signed-in
// partner, Save and Cancel. Its branches open apart from the catalogue's.
// It answers the new owner after a move, none after Cancel or a tap beside it.
class PartnerReassignOwnershipDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool hasPartners READ hasPartners NOTIFY stateChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* tree READ treeModel CONSTANT)
  Q_PROPERTY(bool meSelected READ meSelected NOTIFY selectionChanged)

 public:
  struct Services {
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<MerchantRepository> merchants;
    // Where a failed move is told.
    std::function<void(const QString&)> snack;
  };

  PartnerReassignOwnershipDialog(Services services, ReassignedOwnership ownership, QObject* parent = nullptr);
  ~PartnerReassignOwnershipDialog() override;

  // Raises the dialog over `host` and waits for it to close.
  static QCoro::Task<std::optional<PartnerId>> show(KitDialogHost* host, Services services,
                                                    ReassignedOwnership ownership);

  QUrl source() const override;
  void dismiss() override { cancel(); }

  bool hasPartners() const { return state().partners.has_value(); }
  bool saving() const { return state().kind == ReassignOwnerPartnerState::Kind::loading; }
  QAbstractItemModel* treeModel() { return &tree_; }
  const std::vector<PartnerTreeRow>& treeRows() const { return tree_.records(); }
  bool meSelected() const { return !selected_; }
  std::optional<PartnerId> selected() const { return selected_; }
  std::optional<PartnerId> result() const { return result_; }
  const ReassignOwnerPartnerState& state() const { return bloc_->state(); }

  Q_INVOKABLE void select(qint64 partnerId);
  Q_INVOKABLE void selectMe();
  // The expand button of a partner with sub-partners.
  Q_INVOKABLE void toggle(qint64 partnerId);
  Q_INVOKABLE void save();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void stateChanged();
  void selectionChanged();

 private:
  void onState(const ReassignOwnerPartnerState& state);
  void rebuildTree();

  Services services_;
  std::shared_ptr<ReassignOwnerPartnerBloc> bloc_;
  Subscription following_;
  RecordListModel<PartnerTreeRow> tree_;
  std::vector<int> path_;
  std::optional<PartnerId> selected_;
  std::optional<PartnerId> result_;
  bool moving_ = false;
};
