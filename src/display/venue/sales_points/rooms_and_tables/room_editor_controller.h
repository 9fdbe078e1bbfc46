#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/venue/sales_points/rooms_and_tables/room_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"

class AccessPinPort;
class Navigator;

struct RoomEditorServices {
  // The run's own machine, which the "Rooms and tables" tabs hear too.
  std::shared_ptr<AddEditRoomBloc> bloc;
  Navigator* navigator = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogs;
  std::function<void(const QString& text)> snack;
};

// The room page ("/add-edit-room"): the room's title. Save checks the
// trimmed title, asks the access PIN of "s_automated_point" with its add or
// edit flag and hands the write to the machine; an unchanged title sends
// nothing; a failed write keeps the form as typed and says why. Delete asks,
// then asks the access PIN with the delete flag. Closing resets the machine.
//
// Lives per page; owns its form, borrows the run's machine.
class RoomEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the room page")
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  static constexpr int kSnackMs = 2000;

  // `room` none for a new one, added to `salesPointId`.
  RoomEditorController(RoomEditorServices services, std::optional<SLocation> room, QString salesPointId,
                       QObject* parent = nullptr);
  ~RoomEditorController() override;

  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  QString title() const;

  static std::vector<FormFieldSpec> fields();

 private:
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeRoom(QString id);

  RoomEditorServices s_;
  std::optional<SLocation> room_;
  QString salesPointId_;
  std::unique_ptr<FormEditor> editor_;
  std::shared_ptr<int> emitted_ = std::make_shared<int>(0);
  QMetaObject::Connection counting_;
};
