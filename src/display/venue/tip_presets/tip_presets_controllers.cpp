#include "display/venue/tip_presets/tip_presets_controllers.h"

#include <QPointer>
#include <QRegularExpression>

#include "core/async/guarded.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/venue_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QCoro::Task<bool> tipsAccess(std::shared_ptr<AccessPinPort> accessPin, RightFlag flag) {
  if (!accessPin) co_return false;
  AccessPinOptions options;
  options.flag = flag;
  co_return co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sTips}, options);
}

}  // namespace

TipsDashboardController::TipsDashboardController(TipPresetsServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  failures_ = s_.list->state().failures;
  following_ = s_.list->onState([this](const TipsListState& state) { follow(state); });
}

TipsDashboardController::~TipsDashboardController() {
  following_.cancel();
}

QString TipsDashboardController::subtitleOf(const STip& tip) {
  return json::doubleText(tip.percent) + QStringLiteral(" %");
}

void TipsDashboardController::start() {
  follow(s_.list->state());
  s_.list->add(TipsListLoadEvent{});
}

void TipsDashboardController::follow(const TipsListState& state) {
  std::vector<TipsDashboardRow> rows;
  for (const STip& tip : state.tips) rows.push_back({tip.id, tip.name, subtitleOf(tip)});
  rows_.updateRecords(std::move(rows));
  if (state.failures != failures_) {
    failures_ = state.failures;
    if (s_.snack) s_.snack(state.failure, TipEditorController::kNoticeMs, true);
  }
  emit orderKept();
}

void TipsDashboardController::search(const QString& text) {
  s_.list->add(TipsListSearchEvent{text});
}

void TipsDashboardController::add() {
  spawnGuarded([this] { return openNow(std::nullopt); }, lcDisplayVenue(),
               QStringLiteral("TipsDashboardScreen"), QStringLiteral("add"));
}

void TipsDashboardController::openTip(int row) {
  const std::vector<STip>& tips = s_.list->state().tips;
  if (row < 0 || row >= static_cast<int>(tips.size())) return;
  const STip tip = tips[static_cast<std::size_t>(row)];
  spawnGuarded([this, tip] { return openNow(tip); }, lcDisplayVenue(), QStringLiteral("TipsListItem"),
               QStringLiteral("open"));
}

QCoro::Task<> TipsDashboardController::openNow(std::optional<STip> tip) {
  if (!s_.navigator) co_return;
  AddEditTipsRouteArgs args;
  if (tip) args.sTip = tip->toJson();
  QPointer<TipsDashboardController> self(this);
  std::shared_ptr<TipsListBloc> list = s_.list;
  const std::optional<QVariant> answer =
      co_await s_.navigator->openForResult(PageRouteInfo(routeTo(std::move(args))));
  // The list machine outlives the page: it reloads even when the page went.
  if (answer && answer->toBool()) list->add(TipsListLoadEvent{});
  (void)self;
}

void TipsDashboardController::reorder(int oldIndex, int newIndex) {
  spawnGuarded([this, oldIndex, newIndex] { return reorderNow(oldIndex, newIndex); }, lcDisplayVenue(),
               QStringLiteral("TipsListWidget"), QStringLiteral("reorder"));
}

QCoro::Task<> TipsDashboardController::reorderNow(int oldIndex, int newIndex) {
  const int place = oldIndex < newIndex ? newIndex - 1 : newIndex;
  QPointer<TipsDashboardController> self(this);
  std::shared_ptr<TipsListBloc> list = s_.list;
  if (place == oldIndex || !co_await tipsAccess(s_.accessPin, RightFlag::edit)) {
    if (self) emit self->orderKept();
    co_return;
  }
  list->add(TipsListReorderEvent{oldIndex, newIndex});
}

void TipsDashboardController::openDrawer() {
  if (s_.openDrawer) s_.openDrawer();
}

void TipsDashboardController::back() {
  if (s_.navigator) s_.navigator->pop();
}

TipEditorController::TipEditorController(TipPresetsServices services, std::optional<STip> tip,
                                         QObject* parent)
    : QObject(parent), s_(std::move(services)), tip_(std::move(tip)) {
  if (tip_) {
    name_ = tip_->name;
    percent_ = json::doubleText(tip_->percent);
  }
  following_ = s_.edit->onState([this](const AddEditTipState& state) { follow(state); });
}

TipEditorController::~TipEditorController() {
  following_.cancel();
  // The next visit starts clean.
  s_.edit->add(AddEditTipDisposeEvent{});
}

QString TipEditorController::title() const {
  return tip_ ? tip_->name : AppLocalizations::instance().text(u"addTipsTitle");
}

bool TipEditorController::busy() const {
  return s_.edit->state().status == AddEditTipStatus::loading;
}

QString TipEditorController::nameError() const {
  if (!nameTouched_ || !name_.trimmed().isEmpty()) return QString();
  return AppLocalizations::instance().text(u"nameValidation");
}

QString TipEditorController::percentError() const {
  if (!percentTouched_) return QString();
  bool ok = false;
  percent_.trimmed().toDouble(&ok);
  // "." passes the filter but is no number.
  if (!ok) return AppLocalizations::instance().text(u"percentValidation");
  // A tip over the whole order is no tip a guest is offered.
  return FieldInputValidator::Number::Range::percent()->refusal(percent_, AppLocalizations::instance()).value_or(QString());
}

QString TipEditorController::percentFiltered(const QString& text) {
  static const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d*"));
  return leading.match(text).captured(0);
}

void TipEditorController::setName(const QString& text) {
  QString capitalised = text;
  if (!capitalised.isEmpty()) capitalised[0] = capitalised[0].toUpper();
  name_ = capitalised;
  nameTouched_ = true;
  emit fieldsChanged();
}

void TipEditorController::setPercent(const QString& text) {
  percent_ = percentFiltered(text);
  percentTouched_ = true;
  emit fieldsChanged();
}

bool TipEditorController::changed() const {
  if (!tip_) return !name_.isEmpty() || !percent_.isEmpty();
  return name_ != tip_->name || percent_ != json::doubleText(tip_->percent);
}

void TipEditorController::save() {
  spawnGuarded([this] { return saveNow(); }, lcDisplayVenue(), QStringLiteral("_AddEditTipsScreenState"),
               QStringLiteral("save"));
}

QCoro::Task<> TipEditorController::saveNow() {
  nameTouched_ = percentTouched_ = true;
  emit fieldsChanged();
  if (busy() || !nameError().isEmpty() || !percentError().isEmpty()) co_return;
  const QString name = name_.trimmed();
  const QString percent = percent_.trimmed();
  QPointer<TipEditorController> self(this);
  std::shared_ptr<AddEditTipBloc> edit = s_.edit;
  const std::optional<STip> tip = tip_;
  if (!co_await tipsAccess(s_.accessPin, tip ? RightFlag::edit : RightFlag::add) || !self) co_return;
  if (tip) {
    edit->add(EditTipEvent{name, percent, tip->id, tip->dtedit});
  } else {
    edit->add(AddTipEvent{name, percent});
  }
}

bool TipEditorController::ask(const QString& message, std::function<void(bool yes)> answered) {
  KitDialogHost* host = s_.dialogs ? s_.dialogs() : nullptr;
  if (!host) return false;
  const AppLocalizations& l10n = AppLocalizations::instance();
  return host->raise(std::make_shared<KitConfirmDialog>(QString(), message, l10n.text(u"inventoryYes"),
                                                        l10n.text(u"inventoryNo"), KitConfirmDialog::Look{},
                                                        std::move(answered)));
}

void TipEditorController::remove() {
  if (!tip_ || busy()) return;
  QPointer<TipEditorController> self(this);
  ask(AppLocalizations::instance().text(u"tipsDeleteDialog"), [self](bool yes) {
    if (!yes || !self) return;
    spawnGuarded([self] { return self->removeConfirmed(); }, lcDisplayVenue(),
                 QStringLiteral("_AddEditTipsScreenState"), QStringLiteral("delete"));
  });
}

QCoro::Task<> TipEditorController::removeConfirmed() {
  if (!tip_ || busy()) co_return;
  QPointer<TipEditorController> self(this);
  std::shared_ptr<AddEditTipBloc> edit = s_.edit;
  const QString id = tip_->id;
  const QString readAt = tip_->dtedit;
  if (!co_await tipsAccess(s_.accessPin, RightFlag::remove) || !self) co_return;
  edit->add(DeleteTipEvent{id, readAt});
}

void TipEditorController::leave() {
  if (!changed()) {
    if (s_.navigator) s_.navigator->pop();
    return;
  }
  Navigator* navigator = s_.navigator;
  const bool asked =
      ask(AppLocalizations::instance().text(u"inventoryDiscardChanges"), [navigator](bool yes) {
        if (yes && navigator) navigator->pop();
      });
  if (!asked && navigator) navigator->pop();
}

void TipEditorController::follow(const AddEditTipState& state) {
  emit busyChanged();
  const AppLocalizations& l10n = AppLocalizations::instance();
  switch (state.status) {
    case AddEditTipStatus::addedUpdated:
    case AddEditTipStatus::deleted: {
      if (closing_) break;
      closing_ = true;
      const char16_t* key = state.status == AddEditTipStatus::deleted ? u"deleteSuccess"
                            : tip_                                    ? u"editedSuccess"
                                                                      : u"addedSuccess";
      if (s_.snack) s_.snack(l10n.text(key), kNoticeMs, false);
      if (s_.navigator) s_.navigator->popWithResult(true);
      break;
    }
    case AddEditTipStatus::failed:
      if (s_.snack) s_.snack(state.error, kNoticeMs, true);
      break;
    case AddEditTipStatus::initial:
    case AddEditTipStatus::loading:
      break;
  }
}
