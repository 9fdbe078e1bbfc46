#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class OrderDetailItemBloc;

// The details of a held menu tile in the "Details" dialog: the item's
// pictures from the picture machine, its name and description, and the
// rows that open the item's editor and its stop-list entry for an employee
// who may see them. Each row closes the dialog before its action runs.
class OrderItemDetailWidget : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page for a held menu tile")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString description READ description CONSTANT)
  // Without a description the box is the shorter one.
  Q_PROPERTY(bool shortBox READ shortBox CONSTANT)
  Q_PROPERTY(QStringList pictures READ pictures NOTIFY changed)
  Q_PROPERTY(int shownPicture READ shownPicture NOTIFY changed)
  Q_PROPERTY(bool dotsShown READ dotsShown NOTIFY changed)
  Q_PROPERTY(bool editShown READ editShown CONSTANT)
  Q_PROPERTY(bool stopListShown READ stopListShown CONSTANT)

 public:
  struct Actions {
    std::function<void(SItem)> edit;
    std::function<void(SItem)> stopList;
  };
  struct Rights {
    bool items = false;     // the view right of the items
    bool stopList = false;  // the view right of the stop list
  };
  OrderItemDetailWidget(SItem item, std::shared_ptr<OrderDetailItemBloc> pictureMachine, Actions actions,
                        Rights rights, QObject* parent = nullptr);
  ~OrderItemDetailWidget() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QString name() const { return item_.name; }
  QString description() const;
  bool shortBox() const;
  QStringList pictures() const { return pictures_; }
  int shownPicture() const { return shown_; }
  bool dotsShown() const { return pictures_.size() > 1; }
  bool editShown() const { return rights_.items; }
  bool stopListShown() const { return rights_.stopList; }

  // The carousel settled on page `index`; a single picture has no pages to track.
  Q_INVOKABLE void showPicture(int index);
  Q_INVOKABLE void edit();
  Q_INVOKABLE void openStopList();

 signals:
  void changed();

 private:
  void askPictures();

  SItem item_;
  std::shared_ptr<OrderDetailItemBloc> pictureMachine_;
  Actions actions_;
  Rights rights_;
  Subscription pictureStates_;
  QStringList pictures_;
  int shown_ = 0;
};
