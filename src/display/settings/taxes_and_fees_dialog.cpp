/*
 * Lists a workplace's pairs of payment type and tax, which all live in the value of one setting
 * row, and edits them one at a time. The dialog, its list and its editors work on one shared Held:
 * the list decodes its lines from the row there, and an editor's save or delete works out the
 * complete new set and hands it to write. After a successful write the stored row replaces the
 * held one and the list loads again, so the next edit starts from what was stored.
 */
#include "display/settings/taxes_and_fees_dialog.h"

#include <QPointer>

#include "core/l10n/app_localizations.h"

namespace {

// These names key the form's fields, the row's JSON and the lookup of a refused column; save
// spells them out again as literals, so a rename has to reach both places.
const QString kPaymentColumn = QStringLiteral("paymentid");
const QString kTaxColumn = QStringLiteral("taxesandfeesid");

QString taxesText(const char* key) { return AppLocalizations::instance().format(QString::fromLatin1(key), {}); }

// The editor's field table: both choices required.
std::vector<FormFieldSpec> taxesAndFeesFields(const std::vector<TaxesAndFeesTax>& taxes) {
  FormFieldSpec payment;
  payment.key = kPaymentColumn;
  payment.kind = FormField::Kind::Choice;
  payment.labelKey = QStringLiteral("settingsGeneralSettingsTaxAndFeesPaymentMethod");
  payment.required = true;
  for (const TaxesAndFeesSetting::PaymentType& type : TaxesAndFeesSetting::paymentTypes())
    payment.choices.push_back({type.id, taxesText(type.nameKey)});
  FormFieldSpec tax;
  tax.key = kTaxColumn;
  tax.kind = FormField::Kind::Choice;
  tax.labelKey = QStringLiteral("settingsGeneralSettingsTaxAndFeesTax");
  tax.required = true;
  // By id, so that of two taxes of one name the chosen one is stored.
  for (const TaxesAndFeesTax& t : taxes) tax.choices.push_back({t.id, t.name});
  return {payment, tax};
}

// The payment id doubles as the entry's id. When an edit moves an entry from payment A to B, the
// form's row still has id A beside paymentid B, and that is how save knows which entry is being
// replaced.
Json entryRow(const TaxesAndFeesEntry& entry) {
  Json row = Json::object();
  row["id"] = json::utf8(entry.paymentId);
  row[json::utf8(kPaymentColumn)] = json::utf8(entry.paymentId);
  row[json::utf8(kTaxColumn)] = json::utf8(entry.taxId);
  return row;
}

}  // namespace

struct TaxesAndFeesDialog::Held {
  TaxesAndFeesServices services;
  // Weak, so that an editor outliving the dialog keeps what it writes with but not the list.
  std::weak_ptr<RecordList<TaxesAndFeesEntry>> list;

  // Decodes the row on each call, so callers see the last stored state; with no row yet the result
  // is empty.
  std::vector<TaxesAndFeesEntry> entries() const {
    return services.row ? TaxesAndFeesSetting::decode(services.row->keyValue) : std::vector<TaxesAndFeesEntry>{};
  }

  // The pointer leads into services.taxes and is good only while this holder lives; null means the
  // tax is no longer among the live ones.
  const TaxesAndFeesTax* tax(const QString& id) const {
    for (const TaxesAndFeesTax& t : services.taxes) {
      if (t.id == id) return &t;
    }
    return nullptr;
  }

  // Stores the whole setting as `entries`: the row as it was read (its
  // change time the server's check), or a first row of the workplace.
  QCoro::Task<RowWriteOutcome> write(std::vector<TaxesAndFeesEntry> entries, Json shown) {
    // The right is asked for on each write, before the row is put together, so a refusal leaves
    // the held row and the list untouched.
    if (services.granted && !co_await services.granted())
      co_return RowWriteOutcome::refused(taxesText("accessPinErrorNoRights"));
    if (!services.writes) co_return RowWriteOutcome::refused(QString());
    CBaseConfig next;
    if (services.row) {
      // Starts from a copy of the whole row, so the columns not set below go back as they were
      // read.
      next = *services.row;
    } else {
      next.keyName = QString::fromLatin1(TaxesAndFeesSetting::kKey);
      next.name = next.keyName;
      next.apId = services.apId;
      next.wpId = services.wpId;
      next.dtedit = QStringLiteral("now()");
    }
    next.keyValue = TaxesAndFeesSetting::encode(entries);
    // Deleting an entry only rewrites the value: the row stays, even when its last entry goes, and
    // a row read as deleted becomes live again.
    next.markDeleted = false;
    const WriteResult<CBaseConfig> result = co_await services.writes->save(std::move(next));
    if (!result.ok()) {
      // The refusal is about the setting row; the form shows the entry's
      // two columns, and a text naming neither goes on its banner.
      co_return RowWriteOutcome::refused(result.refusal, refusedColumn(result.refusal, {kPaymentColumn, kTaxColumn}));
    }
    // Has to happen before the reload below, because the list's loader reads this row. It also
    // gives the next write from this sheet the new change time; with the old one that write would
    // be refused.
    services.row = *result.stored;
    if (services.stored) services.stored(*result.stored);
    // The list is gone once the dialog is destroyed; the write still counts as stored and only the
    // reload is skipped.
    if (const auto shownList = list.lock()) shownList->add(RecordListLoad{});
    co_return RowWriteOutcome::storedAs(std::move(shown));
  }

  // The form's saver and remover. The holder comes by value: a write goes on
  // when its editor closes meanwhile.
  static QCoro::Task<RowWriteOutcome> save(std::shared_ptr<Held> held, Json row) {
    const TaxesAndFeesEntry entry{json::text(row, "paymentid"), json::text(row, "taxesandfeesid")};
    // An empty id tells put that this is an addition; otherwise it names the entry as it was
    // before the edit, even if the payment type has changed since.
    const QString replacing = TableRows::isNew(row) ? QString() : json::text(row, "id");
    co_return co_await held->write(TaxesAndFeesSetting::put(held->entries(), entry, replacing), entryRow(entry));
  }
  static QCoro::Task<RowWriteOutcome> remove(std::shared_ptr<Held> held, QString paymentId) {
    Json gone = Json::object();
    gone["id"] = json::utf8(paymentId);
    co_return co_await held->write(TaxesAndFeesSetting::without(held->entries(), paymentId), std::move(gone));
  }
};

TaxesAndFeesDialog::TaxesAndFeesDialog(TaxesAndFeesServices services, QObject* parent)
    : KitOverlayDialog(parent), services_(std::make_shared<Held>(Held{std::move(services), {}})) {
  // The list's callbacks hold the state weakly, so a load still running when the dialog goes does
  // not keep the services alive; it ends with an empty page.
  const std::weak_ptr<Held> held = services_;
  entries_ = std::make_shared<RecordList<TaxesAndFeesEntry>>(
      [held](ListQuery) -> QCoro::Task<ListPage<TaxesAndFeesEntry>> {
        ListPage<TaxesAndFeesEntry> page;
        if (const auto h = held.lock()) page.records = h->entries();
        co_return page;
      },
      QStringList{}, nullptr, ListQuery{}, [](const TaxesAndFeesEntry& entry) { return entry.paymentId; });
  // Filled in only now because the list's loader needs the holder first; without this link a write
  // would store but the sheet would go on showing the old lines.
  services_->list = entries_;
  binding_ = std::make_unique<RecordListBinding<TaxesAndFeesEntry, TaxesAndFeesRow>>(
      entries_, [held](const TaxesAndFeesEntry& entry) {
        const auto h = held.lock();
        const TaxesAndFeesTax* tax = h ? h->tax(entry.taxId) : nullptr;
        // When the tax is gone its id stands in for the name, so the line stays visible and can be
        // opened to choose another.
        return TaxesAndFeesRow{entry.paymentId, TaxesAndFeesSetting::paymentName(entry.paymentId), entry.taxId,
                               tax ? tax->name : entry.taxId};
      });
  connect(binding_.get(), &RecordListController::opened, this, &TaxesAndFeesDialog::raiseEditor);
  connect(binding_.get(), &RecordListController::adding, this, [this] { raiseEditor(-1); });
  entries_->add(RecordListLoad{});
}

TaxesAndFeesDialog::~TaxesAndFeesDialog() = default;

QUrl TaxesAndFeesDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/TaxesAndFeesSheet.qml"));
}

// Refers into the shared state and changes with the next successful write; copy it to keep an
// earlier value.
const std::optional<CBaseConfig>& TaxesAndFeesDialog::row() const { return services_->services.row; }

std::vector<TaxesAndFeesEntry> TaxesAndFeesDialog::entries() const { return services_->entries(); }

std::shared_ptr<FormEditorDialog> TaxesAndFeesDialog::editor(int line) const {
  // Line -1 has no record, so nothing is loaded and the form starts as a new entry.
  const TaxesAndFeesEntry* entry = binding_->recordAt(line);
  auto form = std::make_unique<FormModel>(taxesAndFeesFields(services_->services.taxes));
  if (entry) {
    Json row = entryRow(*entry);
    // A tax that is gone is chosen again before the entry can be stored.
    if (!services_->tax(entry->taxId)) row[json::utf8(kTaxColumn)] = "";
    form->load(std::move(row));
  }
  // A strong reference, unlike the list's: both callbacks own the state, so an editor can still
  // save or delete after the sheet is gone.
  const std::shared_ptr<Held> held = services_;
  form->setSaver([held](Json row) { return Held::save(held, std::move(row)); });
  form->setRemover([held](QString paymentId) { return Held::remove(held, std::move(paymentId)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("settingsGeneralSettingsTaxAndFeesNew");
  options.editTitleKey = QStringLiteral("settingsGeneralSettingsTaxAndFeesEdit");
  options.deleteQuestionKey = QStringLiteral("settingsGeneralSettingsTaxAndFeesDeleteMessage");
  options.dialogs = services_->services.dialogs;
  return std::make_shared<FormEditorDialog>(std::move(form), std::move(options));
}

void TaxesAndFeesDialog::raiseEditor(int line) {
  // An open or add signal that arrives after the sheet has closed raises nothing.
  if (!isOpen()) return;
  // The host is looked up at each raise rather than kept; without one the editor is not even
  // built.
  KitDialogHost* host = services_->services.dialogs ? services_->services.dialogs() : nullptr;
  if (host) host->raise(editor(line));
}
