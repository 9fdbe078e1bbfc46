#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "display/venue/venue_editor_page.h"
#include "display/venue/venue_list_page.h"
#include "domain/venue/tip_presets/tip_presets_blocs.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;
class Navigator;

struct TipsDashboardRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString subtitle MEMBER subtitle)

 public:
  QString id;
  QString name;
  QString subtitle;  // "15.0 %"
  bool operator==(const TipsDashboardRow&) const = default;
};

// The snack bars show for TipEditorController::kNoticeMs; a failure in the
// refusal look.
struct TipPresetsServices : VenueListPorts {
  std::shared_ptr<TipsListBloc> list;
  std::shared_ptr<AddEditTipBloc> edit;
};

// The tip presets ("/tips-dashboard"): search at every key, the add row, the
// presets in their order; dropping a dragged preset asks the access PIN of
// "s_tips" and then moves it. The list is read again when the editor closes
// after a write.
//
// Lives per page, over the application-wide list machine.
class TipsDashboardController : public VenueListPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the tip presets")
  Q_PROPERTY(bool firstRoute READ firstRoute CONSTANT)

 public:
  explicit TipsDashboardController(TipPresetsServices services, QObject* parent = nullptr);
  ~TipsDashboardController() override;

  const std::vector<TipsDashboardRow>& tipRows() const { return binding_->shownRows(); }
  bool firstRoute() const { return !s_.isFirstRoute || s_.isFirstRoute(); }
  static QString subtitleOf(const STip& tip);

  Q_INVOKABLE void start();
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void add();
  Q_INVOKABLE void openTip(int row);
  Q_INVOKABLE void reorder(int oldIndex, int newIndex);
  Q_INVOKABLE void back();
  // The same, for whoever waits for the end (tests).
  QCoro::Task<> openNow(std::optional<STip> tip);
  QCoro::Task<> reorderNow(int oldIndex, int newIndex);

 signals:
  // The shown order again, when a drop did not move anything.
  void orderKept();

 private:
  void follow(const TipsListState& state);

  TipPresetsServices s_;
  std::unique_ptr<RecordListBinding<STip, TipsDashboardRow>> binding_;
  Subscription following_;
  int failures_ = 0;
};

// The editor of one preset ("/add-edit-tips-dashboard") on the kit's
// editor page: its name, first letter capitalised, and its percent, kept to
// digits and one point. Save asks the access PIN of "s_tips"; delete asks
// first, then the PIN; leaving with a changed field asks whether to discard
// it. While a write runs a veil covers the page. After a write the page says
// so for 3 s and closes with true; a failed one is shown and the page stays
// with what was typed.
//
// Lives per page, over the application-wide editor machine.
class TipEditorController : public VenueEditorPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the tip presets")
  // A write runs: the page is veiled.
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static constexpr int kNoticeMs = 3000;

  TipEditorController(TipPresetsServices services, std::optional<STip> tip, QObject* parent = nullptr);
  ~TipEditorController() override;

  bool isNew() const { return !tip_.has_value(); }
  bool busy() const;
  QString name() const;
  QString percent() const;
  QString nameError() const;
  QString percentError() const;
  bool changed() const { return form()->dirty(); }

  // The same, for whoever waits for the end (tests): true once stored.
  QCoro::Task<bool> saveNow() { return form()->saveNow(); }
  QCoro::Task<bool> removeConfirmed() { return form()->removeNow(); }

  static std::vector<FormFieldSpec> fields();
  // The leading part of `text` made of digits with at most one point.
  static QString percentFiltered(const QString& text);

 signals:
  void busyChanged();

 private:
  void follow(const AddEditTipState& state);
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeTip();

  TipPresetsServices s_;
  std::optional<STip> tip_;
  FormMachine<AddEditTipBloc> machine_;
  Subscription following_;
  // A write ended well: the page closes with true.
  bool wrote_ = false;
};
