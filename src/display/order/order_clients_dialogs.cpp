#include "display/order/order_clients_dialogs.h"

#include <algorithm>

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_logging.h"

namespace {

const QString kOrderClientsDefaultMask = QStringLiteral("+1 ### ### ####");

}  // namespace

VelmarOrderClients::VelmarOrderClients(OrderClientsViews views, QString orderClientId, QObject* parent)
    : KitOverlayDialog(parent), views_(std::move(views)) {
  searchDelay_.setSingleShot(true);
  searchDelay_.setInterval(kSearchDelayMs);
  connect(&searchDelay_, &QTimer::timeout, this, [this] {
    if (views_.clients) views_.clients->add(OrderClientsSearchByPhoneNumber{searchText_});
  });
  if (!views_.clients) return;
  states_ = views_.clients->onState([this](const OrderClientsState& state) { show(state); });
  show(views_.clients->state());
  // Once per opening: a redraw of the sheet neither reloads nor clears the search.
  std::optional<QString> first;
  if (!orderClientId.isEmpty()) first = orderClientId;
  views_.clients->add(OrderClientsLoadClients{first, true});
}

VelmarOrderClients::~VelmarOrderClients() = default;

QUrl VelmarOrderClients::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderClientsSheet.qml"));
}

void VelmarOrderClients::show(const OrderClientsState& state) {
  shown_ = state.shownClients();
  std::vector<OrderClientRow> rows;
  rows.reserve(shown_.size());
  for (const SClient& client : shown_) {
    rows.push_back({client.name, state.selectedClientId && *state.selectedClientId == client.id,
                    client.id != state.defaultClientId});
  }
  rows_.updateRecords(std::move(rows));
  const bool failedNow = state.status == OrderClientsBlocStatus::failed && lastStatus_ != state.status;
  lastStatus_ = state.status;
  if (failedNow && state.error && isOpen() && views_.snack) views_.snack(*state.error, kSnackMs);
  emit changed();
}

const SClient* VelmarOrderClients::clientAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return nullptr;
  return &shown_[static_cast<std::size_t>(index)];
}

void VelmarOrderClients::search(const QString& text) {
  if (!isOpen()) return;
  searchText_ = text;
  searchDelay_.start();
  emit changed();
}

void VelmarOrderClients::pick(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client) return;
  emit toTop();
  views_.clients->add(OrderClientsSelectClient{*client});
}

void VelmarOrderClients::openForm(std::optional<SClient> editing, bool disposeAfter) {
  auto form = std::make_shared<VelmarOrderClientActionDialog>(views_, std::move(editing));
  if (disposeAfter) {
    std::weak_ptr<OrderClientsBloc> clients = views_.clients;
    connect(form.get(), &KitOverlayDialog::closed, this, [clients] {
      if (auto machine = clients.lock()) machine->add(OrderClientsDispose{});
    });
  }
  raiseOrderDialog(views_.dialogHost, std::move(form), "the client form");
}

void VelmarOrderClients::edit(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client || client->id == views_.clients->state().defaultClientId) return;
  // A copy: the selection redraws the sheet, which frees the row read.
  const SClient picked = *client;
  views_.clients->add(OrderClientsSelectClient{picked});
  openForm(picked, false);
}

void VelmarOrderClients::holdRow(int index) {
  const SClient* client = clientAt(index);
  if (!isOpen() || !client || client->id == views_.clients->state().defaultClientId) return;
  const SClient picked = *client;
  views_.clients->add(OrderClientsSelectClient{picked});
  openForm(picked, true);
}

void VelmarOrderClients::addClient() {
  if (!isOpen()) return;
  views_.clients->add(OrderClientsDispose{});
  openForm(std::nullopt, false);
}

void VelmarOrderClients::apply() {
  if (!isOpen()) return;
  const std::optional<QString> chosen = views_.clients->state().selectedClientId;
  if (!chosen || chosen->isEmpty()) {
    if (views_.snack) views_.snack(AppLocalizations::instance().text(u"orderClientsNotPicked"), kSnackMs);
    return;
  }
  picked_ = true;
  if (views_.toOrder) views_.toOrder(*chosen);
  close();
}

VelmarOrderClientActionDialog::VelmarOrderClientActionDialog(OrderClientsViews views, std::optional<SClient> editing,
                                                             QObject* parent)
    : KitOverlayDialog(parent),
      views_(std::move(views)),
      editing_(editing.has_value()),
      required_(OrderClientRequiredFields::of(views_.requiredFields ? views_.requiredFields()
                                                                    : QStringLiteral("0,1,2"))),
      mask_(std::make_shared<MaskInputFormatter>(phoneHint())) {
  // The sheet's pick or emptying is queued before the form opens: the form
  // starts from what it will leave.
  if (editing) {
    state_.name = OrderClientsBloc::formText(editing->name);
    state_.phone = OrderClientsBloc::formText(editing->phone);
    state_.email = OrderClientsBloc::formText(editing->email);
    state_.birthday = OrderClientsBloc::formText(editing->birthday);
  }
  texts_ = state_;
  if (!views_.clients) return;
  states_ = views_.clients->onState([this](const OrderClientsState& state) {
    state_ = state;
    if (state.status == OrderClientsBlocStatus::applyChanges || state.status == OrderClientsBlocStatus::failed) {
      texts_ = state;
      emit textsReset();
    }
    emit changed();
    if (state.status == OrderClientsBlocStatus::applyChanges && isOpen()) close();
  });
}

VelmarOrderClientActionDialog::~VelmarOrderClientActionDialog() = default;

QUrl VelmarOrderClientActionDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderClientActionPanel.qml"));
}

QString VelmarOrderClientActionDialog::phoneHint() const {
  const QString mask = views_.phoneMask ? views_.phoneMask() : QString();
  return mask.isEmpty() ? kOrderClientsDefaultMask : mask;
}

void VelmarOrderClientActionDialog::setName(const QString& text) {
  if (isOpen()) views_.clients->add(OrderClientsAddNameChanged{text.trimmed()});
}

void VelmarOrderClientActionDialog::setPhone(const QString& text) {
  if (isOpen()) views_.clients->add(OrderClientsAddPhoneChanged{text.trimmed()});
}

void VelmarOrderClientActionDialog::setEmail(const QString& text) {
  if (isOpen()) views_.clients->add(OrderClientsAddEmailChanged{text.trimmed()});
}

QString VelmarOrderClientActionDialog::shapePhone(const QString& typed) {
  const auto digitsAndPlus = [](const QString& text) {
    QString kept;
    for (const QChar c : text) {
      if (c.isDigit() || c == QLatin1Char('+')) kept += c;
    }
    return kept;
  };
  QString kept = digitsAndPlus(typed);
  if (kept.isEmpty()) {
    mask_->clear();
    return kept;
  }
  // A text the mask already shaped starts with the mask's fixed lead
  // ("+1 "); its digits are the mask's, not typed ones.
  const QString mask = mask_->mask();
  const QString lead = mask.left(std::max(0, static_cast<int>(mask.indexOf(QLatin1Char('#')))));
  if (!lead.isEmpty() && typed.startsWith(lead)) kept = kept.mid(digitsAndPlus(lead).size());
  return mask_->format(kept);
}

void VelmarOrderClientActionDialog::openBirthday() {
  if (!isOpen()) return;
  const QDate today = views_.today ? views_.today() : QDate::currentDate();
  QDate start = QDate::fromString(state_.birthday, QStringLiteral("yyyy-MM-dd"));
  if (!start.isValid() || start > today) start = today;
  QPointer<VelmarOrderClientActionDialog> self(this);
  raiseOrderDialog(views_.dialogHost,
                          std::make_shared<OrderClientBirthdayPicker>(today, start,
                                                                      [self](QDate day) {
                                                                        if (self) self->setBirthday(day);
                                                                      }),
                          "the birthday picker");
}

void VelmarOrderClientActionDialog::setBirthday(const QDate& day) {
  if (isOpen() && day.isValid())
    views_.clients->add(OrderClientsAddBirthdayChanged{day.toString(QStringLiteral("yyyy-MM-dd"))});
}

void VelmarOrderClientActionDialog::apply() {
  if (!isOpen()) return;
  if (editing_) views_.clients->add(OrderClientdsSaveChanges{});
  else views_.clients->add(OrderClientsClientAdded{});
}

OrderClientBirthdayPicker::OrderClientBirthdayPicker(QDate today, QDate start, std::function<void(QDate)> picked,
                                                     QObject* parent)
    : KitOverlayDialog(parent), today_(today), day_(start), picked_(std::move(picked)) {
  if (!day_.isValid() || day_ > today_ || day_.year() < kFirstYear) day_ = today_;
}

QUrl OrderClientBirthdayPicker::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderClientBirthdayPanel.qml"));
}

QStringList OrderClientBirthdayPicker::days() const {
  QStringList out;
  for (int d = 1; d <= day_.daysInMonth(); ++d) out << QString::number(d);
  return out;
}

QStringList OrderClientBirthdayPicker::months() const {
  QStringList out;
  for (int m = 1; m <= 12; ++m) out << QString::number(m).rightJustified(2, QLatin1Char('0'));
  return out;
}

QStringList OrderClientBirthdayPicker::years() const {
  QStringList out;
  for (int y = kFirstYear; y <= today_.year(); ++y) out << QString::number(y);
  return out;
}

void OrderClientBirthdayPicker::set(int year, int month, int day) {
  year = std::clamp(year, kFirstYear, today_.year());
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, QDate(year, month, 1).daysInMonth());
  QDate next(year, month, day);
  // Nothing after today.
  if (next > today_) next = today_;
  if (next == day_) return;
  day_ = next;
  emit changed();
}

void OrderClientBirthdayPicker::turnDay(int index) { set(day_.year(), day_.month(), index + 1); }
void OrderClientBirthdayPicker::turnMonth(int index) { set(day_.year(), index + 1, day_.day()); }
void OrderClientBirthdayPicker::turnYear(int index) { set(kFirstYear + index, day_.month(), day_.day()); }

void OrderClientBirthdayPicker::choose() {
  if (!isOpen()) return;
  const auto picked = picked_;
  const QDate day = day_;
  close();
  if (picked) picked(day);
}

QCoro::Task<std::optional<bool>> pickOrderClient(OrderClientsViews views, QString clientId) {
  KitDialogHost* host = views.dialogHost ? views.dialogHost() : nullptr;
  auto sheet = std::make_shared<VelmarOrderClients>(std::move(views), std::move(clientId));
  if (!host || !host->raise(sheet)) {
    qCWarning(lcDisplayOrder) << "no window to show the clients sheet";
    co_return std::nullopt;
  }
  if (sheet->isOpen()) co_await qCoro(sheet.get(), &KitOverlayDialog::closed);
  co_return sheet->picked();
}
