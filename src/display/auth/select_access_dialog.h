#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>

#include <functional>

#include "data/sources/remote/auth_session.h"
#include "display/auth/auth_list_rows.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The partners and accounts an e-mail user may open, partners first, each
// kind under its heading. A
// choice is handed on and closes the dialog; closing it without one hands
// on nothing. Lives while it is raised: the sign-in screen makes one for
// each access list and the dialog host holds it until it closes.
class SelectAccessDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the sign-in screen for an e-mail user's access list")
  // Rows of AccessEntryRow.
  Q_PROPERTY(QAbstractItemModel* entries READ entryModel CONSTANT)

 public:
  using Chosen = std::function<void(VelmarUser)>;

  SelectAccessDialog(std::vector<VelmarUserAccount> accounts, std::vector<VelmarUserPartner> partners,
                     Chosen chosen, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* entryModel() { return &rows_; }
  const std::vector<AccessEntryRow>& entries() const { return rows_.records(); }

  Q_INVOKABLE void choose(int row);
  // 454 on wide windows, 280 on narrower ones.
  Q_INVOKABLE qreal panelWidth(qreal windowWidth) const;

 private:
  std::vector<VelmarUser> users_;
  RecordListModel<AccessEntryRow> rows_;
  Chosen chosen_;
};
