#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/values/reason_type.h"
#include "data/models/order_header.h"
#include "data/models/s_types_payment.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The dialogs of an order line's tool bar, raised through the dialog host.

// The note of a line: the note dialog filled with the line's note; Save
// hands the trimmed note on.
class OrderLineNoteDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by an order line's tool bar")
  Q_PROPERTY(QString startText READ startText CONSTANT)

 public:
  OrderLineNoteDialog(QString startText, std::function<void(QString)> saved, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString startText() const { return startText_; }

  Q_INVOKABLE void save(const QString& note);

 private:
  QString startText_;
  std::function<void(QString)> saved_;
};

// How many pieces of a stored line to void: the field's text is checked on
// the keypad's enter key; a valid whole count is handed on and closes it.
class OrderVoidCountDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by an order line's tool bar")
  Q_PROPERTY(QString label READ label CONSTANT)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  OrderVoidCountDialog(double quantity, std::function<void(int count)> entered, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString label() const;
  QString error() const { return error_; }

  Q_INVOKABLE void enter(const QString& text);

 signals:
  void changed();

 private:
  double quantity_ = 0;
  std::function<void(int)> entered_;
  QString error_;
};

// The minutes by which a line's kitchen printing waits: "Set" hands the
// field's text on and closes it.
class OrderHoldTimeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by an order line's tool bar")

 public:
  explicit OrderHoldTimeDialog(std::function<void(QString)> set, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  Q_INVOKABLE void set(const QString& text);

 private:
  std::function<void(QString)> set_;
};

// One named choice of a list dialog: a reason of the reason picker, an
// order kind of the kind sheet.
struct OrderChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;
  bool selected = false;

  bool operator==(const OrderChoiceRow&) const = default;
};

// Why an operation is done: one of the back office's reasons of its kind,
// or an own reason. Without reasons of the kind, or once "Your reason" is
// picked, it takes the typed reason. "Add" hands the typed text on when
// there is one, else the picked reason, else does nothing; "Cancel" closes it
// and hands nothing on.
class OrderReasonDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* reasons READ reasons CONSTANT)
  Q_PROPERTY(bool ownReason READ ownReason NOTIFY changed)

 public:
  OrderReasonDialog(ReasonType kind, QString title, const std::vector<SNote>& notes,
                    std::function<void(QString reason)> chosen, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QAbstractItemModel* reasons() { return &reasons_; }
  const std::vector<OrderChoiceRow>& reasonRows() const { return reasons_.records(); }
  bool ownReason() const { return ownReason_; }

  Q_INVOKABLE void pick(int row);
  // The field's formatter: the typed text without refused characters.
  Q_INVOKABLE QString formatTyped(const QString& oldText, int selectionStart, int selectionEnd, const QString& newText);
  Q_INVOKABLE void add();

 signals:
  void changed();
  // The own-reason field is emptied.
  void typedCleared();

 private:
  QString title_;
  std::function<void(QString)> chosen_;
  RecordListModel<OrderChoiceRow> reasons_;
  QString ownReasonName_;
  bool ownReason_ = false;
  QString typed_;
};

// The order kind sheet: the kinds an order may change to (table service,
// quick order, to go), the current one chosen. Opened for a kind it does not
// offer, nothing is chosen and Apply waits for a choice. Apply closes it and
// hands the chosen kind on; Cancel or a tap beside it only closes.
class OrderTypeModalSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order-kind entries of the order and checkout actions")
  Q_PROPERTY(QAbstractItemModel* kinds READ kinds CONSTANT)
  Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY changed)

 public:
  OrderTypeModalSheet(DOrderType current, std::function<void(DOrderType)> applied, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QAbstractItemModel* kinds() { return &rows_; }
  const std::vector<OrderChoiceRow>& kindRows() const { return rows_.records(); }
  bool applyEnabled() const { return chosen_.has_value(); }

  Q_INVOKABLE void pick(int row);
  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  std::vector<DOrderType> offered_;
  RecordListModel<OrderChoiceRow> rows_;
  std::optional<int> chosen_;
  std::function<void(DOrderType)> applied_;
};
