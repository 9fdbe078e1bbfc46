#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <vector>

#include "data/models/t_workplace.h"
#include "display/customer_screen/customer_screen_rows.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The display's change of the till it is paired with, raised over the
// settings: the workplace chooser ("Remove Connection" first) with the
// current till chosen, Cancel and Save. Save hands the chosen workplace id
// ("-1" for none) to `onSelected` and closes; without a choice it does
// nothing. Cancel and a dismissal close without a choice.
class CustomerScreenConnectionDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the settings through the dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  // Rows of CustomerScreenWorkplaceRow.
  Q_PROPERTY(QAbstractItemModel* workplaces READ workplaces CONSTANT)
  // The chosen row, -1 for none (the hint shows).
  Q_PROPERTY(int chosen READ chosen NOTIFY chosenChanged)

 public:
  // `currentPos` is the paired till's workplace id, empty for none.
  CustomerScreenConnectionDialog(QString title, const QString& currentPos,
                                 const std::vector<CustomerScreenWorkplaceModel>& workplaces,
                                 std::function<void(QString wpid)> onSelected, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* workplaces() { return &workplaces_; }
  const std::vector<CustomerScreenWorkplaceRow>& workplaceRows() const { return workplaces_.records(); }
  int chosen() const { return chosen_; }

  Q_INVOKABLE void choose(int row);
  Q_INVOKABLE void save();

 signals:
  void chosenChanged();

 private:
  QString title_;
  RecordListModel<CustomerScreenWorkplaceRow> workplaces_;
  int chosen_ = -1;
  std::function<void(QString)> onSelected_;
};
