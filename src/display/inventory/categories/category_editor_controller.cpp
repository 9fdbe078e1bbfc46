/*
 * Edits one category: a form holds its plain fields, while children, modifier groups, printers,
 * taxes and pictures are kept in members beside it. The constructor fills the form from `args`;
 * the machine's load then brings the other lists in through `follow`. `changed_` stands for edits
 * the form itself cannot see. `saveRow` checks the name and the access right, reloads if the
 * machine holds another category's lists, and sends one write. `model_` decides between adding and
 * updating. Coroutines check `alive_` after a wait before they touch members again.
 */
#include "display/inventory/categories/category_editor_controller.h"

#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/errors/exceptions.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "display/inventory/widgets/inventory_widgets.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/kiosk_text_themes.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/theme/role_palette.h"

namespace {

// These keys name both the form's fields and the entries of its JSON row, so filling, looking up
// and saving have to use the same ones.
constexpr const char* kCategoryName = "name";
constexpr const char* kCategoryParent = "parentid";
constexpr const char* kCategoryInMenu = "i_useInMenu";
constexpr const char* kCategoryColour = "color_button";

QString editorText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

bool endsACategoryWrite(AddUpdateCategoryStatus status) {
  return status == AddUpdateCategoryStatus::saved || status == AddUpdateCategoryStatus::failed;
}

// Loads `id` into the machine and waits until it is loaded or failed.
QCoro::Task<> categoryLoaded(std::shared_ptr<AddUpdateCategoryBloc> machine, std::optional<QString> id) {
  // States are compared by identity. While the handle still equals `before`, an ended status
  // belongs to an earlier load and must not end this wait. A closed machine ends it too, as no
  // further state would come.
  const std::shared_ptr<const AddUpdateCategoryState> before = machine->stateHandle();
  machine->add(LoadDefaultData{id});
  for (;;) {
    const std::shared_ptr<const AddUpdateCategoryState> now = machine->stateHandle();
    const bool ended = now->status == AddUpdateCategoryStatus::addLoaded ||
                       now->status == AddUpdateCategoryStatus::updateLoaded ||
                       now->status == AddUpdateCategoryStatus::failed;
    if ((now != before && ended) || machine->isClosed()) co_return;
    co_await nextEmission(machine.get(), &BlocBase::stateChanged);
  }
}

// The button colour is data; a row without one shows the catalogue's mark.
QColor colourOfText(const std::optional<QString>& text) {
  // Missing and blank texts both take the catalogue mark, so `HexColor` is not asked to read an
  // empty text.
  const ShownColour shown = (!text || text->trimmed().isEmpty())
                                ? ShownColour(ColorRole::catalogueRowMark)
                                : ShownColour(static_cast<QRgb>(HexColor(*text).argb));
  return RolePalette::color(shown, ThemeFamily::velmar, true);
}

}  // namespace

// Raises the first character after each run of white space and leaves the rest as typed: "BBQ
// ribs" becomes "BBQ Ribs", and "semi-dry" becomes "Semi-dry", because a hyphen does not start a
// word. Spaces are kept, so the length does not change while the user types.
QString CategoryEditorController::capitalizeWords(const QString& text) {
  QString shaped = text;
  bool wordStart = true;
  for (QChar& c : shaped) {
    if (c.isSpace()) {
      wordStart = true;
      continue;
    }
    if (wordStart) c = c.toUpper();
    wordStart = false;
  }
  return shaped;
}

std::vector<FormFieldSpec> CategoryEditorController::fields(const std::vector<CategoryModel>& parents) {
  FormFieldSpec name;
  name.key = QLatin1String(kCategoryName);
  name.labelKey = QStringLiteral("inventoryName");
  // A text of blanks is a name; only an empty one is refused.
  name.validator =
      std::make_shared<FieldInputValidator::String::Required>(editorText(u"reportsContentPleaseEnterName"));
  name.shape = [](const QString& typed) { return CategoryEditorController::capitalizeWords(typed); };
  FormFieldSpec parent;
  parent.key = QLatin1String(kCategoryParent);
  parent.kind = FormField::Kind::Choice;
  parent.labelKey = QStringLiteral("reportsContentGroup");
  for (const CategoryModel& model : parents)
    parent.choices.push_back(FormChoice{model.category.id, model.category.name});
  // The title bar's eye shows and flips it.
  FormFieldSpec inMenu;
  inMenu.key = QLatin1String(kCategoryInMenu);
  inMenu.kind = FormField::Kind::Flag;
  inMenu.labelKey = QStringLiteral("visibleFieldsSettingsUseInMenu");
  inMenu.visible = false;
  // Chosen in the colour dialog, never typed.
  FormFieldSpec colour;
  colour.key = QLatin1String(kCategoryColour);
  colour.kind = FormField::Kind::Colour;
  colour.labelKey = QStringLiteral("reportsContentColor");
  colour.readOnly = true;
  return {name, parent, inMenu, colour};
}

CategoryEditorController::CategoryEditorController(Services services, AddCategoryRouteArgs args,
                                                   QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // If the handed record cannot be read, `model_` stays empty and the page works as one for a new
  // category.
  if (args.categoryModel) model_ = AddUpdateCategoryBloc::modelOf(*args.categoryModel);
  const std::optional<QString> editedId = model_ ? std::optional<QString>(model_->category.id) : std::nullopt;
  if (services_.categoriesList) {
    parents_ =
        AddUpdateCategoryBloc::parentChoices(services_.categoriesList->allCategories(), editedId);
  }
  auto form = std::make_unique<FormModel>(fields(parents_));
  Json opening = Json::object();
  // The values of a new category: no name, no parent, shown in the menu, no colour of its own. A
  // stored category overwrites them below.
  opening[kCategoryName] = "";
  opening[kCategoryParent] = "";
  opening[kCategoryInMenu] = "1";
  opening[kCategoryColour] = "";
  if (model_) {
    const SItem& category = model_->category;
    opening["id"] = json::utf8(category.id);
    opening[kCategoryName] = json::utf8(category.name);
    // A parent missing from the choices leaves the field blank here; `parentIdOf` brings the
    // stored one back when saving.
    const bool offered = std::any_of(parents_.begin(), parents_.end(), [&](const CategoryModel& m) {
      return m.category.id == category.parentid;
    });
    if (offered) opening[kCategoryParent] = json::utf8(category.parentid);
    opening[kCategoryInMenu] = json::utf8(category.i_useInMenu);
    opening[kCategoryColour] = json::utf8(category.color_button.value_or(QString()));
    childItems_ = model_->items;
  }
  form->load(std::move(opening));
  // The form lives no longer than this controller.
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("reportsContentAddCategory");
  options.editTitleKey = QStringLiteral("reportsContentEditCategory");
  options.deletable = false;
  options.dialogs = services_.dialogs;
  options.otherChanges = [this] { return changed_; };
  Navigator* navigator = services_.navigator;
  options.close = [navigator] {
    if (navigator) navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  if (FormField* colour = editor_->form()->field(QLatin1String(kCategoryColour)))
    connect(colour, &FormField::actionAsked, this, &CategoryEditorController::chooseColour);
  if (FormField* shown = editor_->form()->field(QLatin1String(kCategoryInMenu)))
    connect(shown, &FormField::changed, this, &CategoryEditorController::menuChanged);
  showChildren();
  // Without a machine the form is still shown, but `writes_` stays null and `saveRow` refuses.
  if (!services_.machine) return;
  FormMachine<AddUpdateCategoryBloc>::Ends ends;
  // The machine reports loads and writes through one status. Just `saved` and `failed` end a
  // write, so a loading or loaded state passing by leaves it pending.
  ends.pending = [](const AddUpdateCategoryState& state) { return !endsACategoryWrite(state.status); };
  ends.stored = [](const AddUpdateCategoryState& state) { return state.status == AddUpdateCategoryStatus::saved; };
  ends.refusal = [](const AddUpdateCategoryState& state) { return RowWriteOutcome::refused(state.message); };
  writes_ = std::make_unique<FormMachine<AddUpdateCategoryBloc>>(services_.machine, std::move(ends));
  FormMachine<AddUpdateCategoryBloc>* writes = writes_.get();
  editor_->setStopWaiting([writes] { writes->stopWaiting(); });
  writes_->onLateAnswer([this](const QString& said, bool stored) { lateAnswer(said, stored); });
  // Subscribed before the load is asked for, so that `follow` misses none of its states.
  subscription_ = services_.machine->onState([this](const AddUpdateCategoryState& state) { follow(state); });
  services_.machine->add(LoadDefaultData{editedId});
}

// Suspended coroutines share the flag through their own pointer and stop when they find it false.
// The subscription is cancelled because its callback captures `this`.
CategoryEditorController::~CategoryEditorController() {
  *alive_ = false;
  subscription_.cancel();
}

// Takes the answer to a write whose wait was already given up. During a newer save it is dropped,
// since that save will report its own result.
void CategoryEditorController::lateAnswer(const QString& said, bool stored) {
  FormModel* form = editor_->form();
  if (form->saving()) return;
  if (stored) {
    // The page can save nothing more, so leaving it asks nothing, as the
    // other editors' forms; the list shows what was stored.
    if (services_.categoriesList) services_.categoriesList->add(CategoriesLoadEvent{});
    // The form gets its own current row back: the shown values stay, but now count as the stored
    // ones.
    form->load(form->row());
    changed_ = false;
  }
  form->tell(said, stored);
}

bool CategoryEditorController::useInMenu() const {
  const FormField* shown = editor_->form()->field(QLatin1String(kCategoryInMenu));
  return shown && shown->checked();
}

// The signal goes out on the first change alone; later ones find the flag set and alter nothing
// the editor reads. A successful save clears the flag, and the next edit signals again.
void CategoryEditorController::markChanged() {
  if (changed_) return;
  changed_ = true;
  emit editor_->changed();
}

void CategoryEditorController::setStatus(Status status) {
  if (status_ == status) return;
  status_ = status;
  emit statusChanged();
}

void CategoryEditorController::follow(const AddUpdateCategoryState& state) {
  switch (state.status) {
    case AddUpdateCategoryStatus::loading:
      // A save may reload the category on the way. `saving_` keeps those states from switching the
      // page's status while the save is running.
      if (!saving_) setStatus(Status::Processing);
      return;
    case AddUpdateCategoryStatus::addLoaded:
    case AddUpdateCategoryStatus::updateLoaded:
      // Another editor opened over this page loads its own category into
      // the same machine; this page keeps what it showed and edited.
      if (!shownLoad_) showLoaded(state);
      shownLoad_ = true;
      if (!saving_) setStatus(Status::Ready);
      return;
    case AddUpdateCategoryStatus::failed:
      // A load that failed leaves nothing to save; a failed save keeps the edits.
      if (saving_) return;
      setStatus(Status::Failed);
      editor_->form()->tell(state.message);
      return;
    // Handled by whoever awaits the write: `saveRow`, or `lateAnswer` once the wait was given up.
    case AddUpdateCategoryStatus::saved:
      return;
  }
}

// Printers, tax types and default taxes are taken for a new category as well. Selected taxes,
// pictures and modifier groups are read just for a stored one, when the machine reports
// `updateLoaded`.
void CategoryEditorController::showLoaded(const AddUpdateCategoryState& state) {
  printers_ = state.itemPrinters;
  taxTypes_ = state.ndsTypes;
  defaultTaxIds_ = state.defaultTaxesIds;
  if (state.status == AddUpdateCategoryStatus::updateLoaded && model_) {
    selectedTaxIds_.clear();
    for (const SNDSType& type : state.itemTaxes) selectedTaxIds_ << type.id;
    pictures_.load(state.images, model_->category.id);
    loadedPictures_.clear();
    for (const SPicture& picture : state.images) {
      // Keeps the live pictures of this category, which `saveEvent` later sends along as the
      // stored state.
      if (picture.items_id == model_->category.id && picture.mark_deleted == QLatin1String("0"))
        loadedPictures_.push_back(picture);
    }
    emit picturesChanged();
    groups_ = state.modifiers;
    showGroups();
  }
  showPrinters();
  showTaxes();
}

void CategoryEditorController::showPrinters() {
  std::vector<CategorySwitchRow> rows;
  // For example, a printer that is on by default but has a live row with `isActive` false shows as
  // off; once that row is marked deleted, it shows as on again.
  for (const ItemPrinter& p : printers_) {
    // A printer without a live row of its own follows its default.
    const bool on = (!p.id || p.isDeleted) ? p.isDefault : p.isActive;
    rows.push_back(CategorySwitchRow{p.printer.name, on, false});
  }
  printerRows_.updateRecords(std::move(rows));
}

void CategoryEditorController::showTaxes() {
  std::vector<CategorySwitchRow> rows;
  for (const SNDSType& type : taxTypes_) {
    // A default tax shows as on even when its id is not among the selected ones, and its row is
    // locked.
    const bool locked = defaultTaxIds_.contains(type.id);
    rows.push_back(
        CategorySwitchRow{type.name + QStringLiteral("(") + json::doubleText(type.value) + QStringLiteral("%)"),
                       locked || selectedTaxIds_.contains(type.id), locked});
  }
  taxRows_.updateRecords(std::move(rows));
}

void CategoryEditorController::showChildren() {
  std::vector<CategoryChildRow> rows;
  for (const SItem& item : childItems_) {
    CategoryChildRow row;
    row.name = item.name;
    row.price = QStringLiteral("$ ") + json::doubleText(item.price);
    row.picture = item.picture.value_or(QString());
    row.bar = colourOfText(item.color_button);
    // The same mark decides in `editChildNow` which editor opens for the child.
    row.isCategory = item.isgroup == QLatin1String("1");
    rows.push_back(std::move(row));
  }
  childRows_.updateRecords(std::move(rows));
  emit childrenChanged();
}

void CategoryEditorController::showGroups() {
  groupRows_.updateRecords(LinkedModifierGroups::rows(groups_));
  emit groupsChanged();
}

std::optional<QString> CategoryEditorController::parentIdForSave() const {
  return parentIdOf(editor_->form()->row());
}

// No value means the top level. Say the stored parent is "7" and the field is blank: if "7" is
// among the choices, the user cleared it and the result is empty; if it is not, the user never saw
// it and "7" is returned. A chosen id wins over both.
std::optional<QString> CategoryEditorController::parentIdOf(const Json& row) const {
  const QString chosen = json::optText(row, kCategoryParent).value_or(QString());
  if (!chosen.isEmpty()) return chosen;
  if (!model_) return std::nullopt;
  // A stored parent the list does not offer (not loaded, or filtered out)
  // is kept rather than moved to the top level unasked.
  const QString stored = model_->category.parentid;
  if (stored.isEmpty() || stored == QLatin1String("0")) return std::nullopt;
  const bool offered = std::any_of(parents_.begin(), parents_.end(),
                                   [&](const CategoryModel& m) { return m.category.id == stored; });
  if (offered) return std::nullopt;
  return stored;
}

void CategoryEditorController::toggleUseInMenu() {
  if (FormField* shown = editor_->form()->field(QLatin1String(kCategoryInMenu))) shown->setChecked(!shown->checked());
}

void CategoryEditorController::setColour(const QString& text) {
  if (FormField* colour = editor_->form()->field(QLatin1String(kCategoryColour))) colour->setText(text.trimmed());
}

void CategoryEditorController::chooseColour() {
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  const FormField* colour = editor_->form()->field(QLatin1String(kCategoryColour));
  if (!host || !colour) return;
  const QString stored = colour->text().trimmed();
  // Without a stored colour the dialog starts with none, rather than with the catalogue mark that
  // `colourOfText` would give.
  const std::optional<QColor> start = stored.isEmpty() ? std::nullopt : std::optional<QColor>(colourOfText(stored));
  // The dialog belongs to its host and may answer after this page is gone; the guarded pointer is
  // null by then.
  QPointer<CategoryEditorController> self(this);
  host->raise(std::make_shared<ColorEditDialog>(editorText(u"orderOrderScreenStopListButtonColor"), start,
                                                [self](QString text) {
                                                  if (self) self->setColour(text);
                                                }));
}

// A row that is marked deleted or has no id follows the printer's default, which would hide the
// switch just made. So the mark is cleared and a missing id is filled in along with the new state.
// An id already there is kept.
void CategoryEditorController::setPrinter(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(printers_.size())) return;
  ItemPrinter& printer = printers_[static_cast<size_t>(index)];
  printer.isDeleted = false;
  if (!printer.id && services_.newId) printer.id = services_.newId();
  printer.isActive = on;
  showPrinters();
  markChanged();
}

// The rows are marked rather than erased, so they keep their ids and still go out with the save.
// Switching such a printer later revives the same row through `setPrinter`.
void CategoryEditorController::restoreDefaultPrinters() {
  for (ItemPrinter& printer : printers_) printer.isDeleted = true;
  showPrinters();
  markChanged();
}

void CategoryEditorController::toggleTax(int index) {
  if (index < 0 || index >= static_cast<int>(taxTypes_.size())) return;
  const QString id = taxTypes_[static_cast<size_t>(index)].id;
  // A default tax cannot be switched here; its row stays locked and on.
  if (defaultTaxIds_.contains(id)) return;
  if (selectedTaxIds_.contains(id)) {
    // Removes each occurrence, so a tax listed twice is off after one click.
    selectedTaxIds_.removeAll(id);
  } else {
    selectedTaxIds_ << id;
  }
  showTaxes();
  markChanged();
}

void CategoryEditorController::toggleItems() {
  itemsExpanded_ = !itemsExpanded_;
  emit sectionsChanged();
}

void CategoryEditorController::toggleModifiers() {
  modifiersExpanded_ = !modifiersExpanded_;
  emit sectionsChanged();
}

void CategoryEditorController::setChildItems(std::vector<SItem> rows) {
  childItems_ = std::move(rows);
  showChildren();
  markChanged();
}

void CategoryEditorController::setModifierGroups(ModifierGroupEntries groups) {
  groups_ = std::move(groups);
  showGroups();
  markChanged();
}

void CategoryEditorController::addItems() {
  if (!services_.navigator) return;
  ItemSelectionRouteArgs args;
  args.appBarTitle = editorText(u"reportsContentAddItemsToCategory");
  args.selectedItems = Json::array();
  for (const SItem& row : childItems_) args.selectedItems.push_back(row.toJson());
  if (model_) args.selectedCategoryId = model_->category.id;
  // The picker stays open on its own page, so its answer has to cope with this editor having been
  // closed.
  QPointer<CategoryEditorController> self(this);
  args.onApply = [self](const Json& chosen) {
    // An answer that is not an array leaves the children as they are, whereas an empty array
    // clears them.
    if (!self || !chosen.is_array()) return;
    std::vector<SItem> rows;
    for (const Json& row : chosen) {
      try {
        rows.push_back(SItem::fromJson(row));
      } catch (const std::exception&) {
        continue;
      }
    }
    self->setChildItems(std::move(rows));
  };
  services_.navigator->push(std::move(args));
}

void CategoryEditorController::removeChild(int index) {
  if (index < 0 || index >= childCount()) return;
  // Copied before erasing, which shifts the rows a reference would point into. Removal goes by id,
  // so a child listed twice disappears with one call.
  const QString id = childItems_[static_cast<size_t>(index)].id;
  std::erase_if(childItems_, [&](const SItem& row) { return row.id == id; });
  showChildren();
  markChanged();
}

// `to` is the index the row has afterwards, because the row is taken out before it is put back: in
// A B C, moving 0 to 2 gives B C A. Indexes out of range, or equal ones, change nothing.
void CategoryEditorController::moveChild(int from, int to) {
  const int n = childCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  SItem moved = childItems_[static_cast<size_t>(from)];
  childItems_.erase(childItems_.begin() + from);
  childItems_.insert(childItems_.begin() + to, std::move(moved));
  showChildren();
}

// Puts the dragged row just before the one it is dropped on. In A B C D, dropping A (0) onto D (3)
// moves it to 2 and gives B C A D, since taking A out shifts D down by one. Dragging upward needs
// no correction: D onto B gives A D B C.
void CategoryEditorController::dropChild(int from, int onto) {
  moveChild(from, onto > from ? onto - 1 : onto);
}

void CategoryEditorController::editChild(int index) {
  spawnGuarded([this, index] { return editChildNow(index); }, lcDisplayInventory(),
               QStringLiteral("AddCategoryScreen"), QStringLiteral("editItem"));
}

QCoro::Task<> CategoryEditorController::editChildNow(int index) {
  if (index < 0 || index >= childCount() || !services_.navigator) co_return;
  // A copy, because the children may be changed or reordered during the wait below.
  const SItem row = childItems_[static_cast<size_t>(index)];
  Navigator* navigator = services_.navigator;
  if (row.isgroup == QLatin1String("1")) {
    if (!services_.categoriesList) co_return;
    // A child row carries no rows of its own, so the full category is looked up by id in the
    // loaded list. If it is not there, nothing opens.
    for (const CategoryModel& model : services_.categoriesList->allCategories()) {
      if (model.category.id != row.id) continue;
      AddCategoryRouteArgs args;
      args.categoryModel = AddUpdateCategoryBloc::modelJson(model);
      navigator->push(std::move(args));
      co_return;
    }
    co_return;
  }
  const std::shared_ptr<bool> alive = alive_;
  // With no item categories at hand a load is asked for, and the item editor opens after the fixed
  // pause whether or not they have arrived.
  if (services_.itemsList && services_.itemsList->categories().empty()) {
    services_.itemsList->add(ItemCategoriesLoadEvent{});
    if (services_.clock) co_await services_.clock->sleep(kCategoriesWaitMs);
    if (!*alive) co_return;
  }
  AddItemRouteArgs args;
  args.item = row.toJson();
  navigator->push(std::move(args));
}

void CategoryEditorController::addGroups() {
  if (!services_.navigator) return;
  QPointer<CategoryEditorController> self(this);
  services_.navigator->push(LinkedModifierGroups::pickerArgs(groups_, [self](ModifierGroupEntries picked) {
    if (self) self->setModifierGroups(std::move(picked));
  }));
}

void CategoryEditorController::removeGroup(int index) {
  // A false answer means the groups are unchanged, so neither a redraw nor the changed flag is
  // due. `moveGroup` works the same way.
  if (!LinkedModifierGroups::remove(groups_, index)) return;
  showGroups();
  markChanged();
}

void CategoryEditorController::moveGroup(int from, int to) {
  if (!LinkedModifierGroups::move(groups_, from, to)) return;
  showGroups();
  markChanged();
}

void CategoryEditorController::editGroup(int index) {
  if (!services_.navigator) return;
  if (std::optional<AddEditModifierGroupRouteArgs> args = LinkedModifierGroups::editorArgs(groups_, index))
    services_.navigator->push(std::move(*args));
}

void CategoryEditorController::copyGroup(int index) {
  if (!services_.navigator) return;
  if (std::optional<AddEditModifierGroupRouteArgs> args = LinkedModifierGroups::editorArgs(groups_, index, true))
    services_.navigator->push(std::move(*args));
}

QStringList CategoryEditorController::images() const {
  return pictures_.addresses();
}

// A refused file is logged by its name, without its path, and does not mark the page as changed.
// The picture signal goes out in both cases.
void CategoryEditorController::pickPicture(const QUrl& file) {
  const bool taken = pictures_.pick(file, services_.encoder.get(), kMaxPictureMb);
  if (!taken) qCInfo(lcDisplayInventory).noquote() << "category picture refused:" << file.fileName();
  emit picturesChanged();
  if (taken) markChanged();
}

void CategoryEditorController::addPicture(QByteArray bytes) {
  pictures_.images.emplace_back(std::move(bytes));
  emit picturesChanged();
  markChanged();
}

void CategoryEditorController::chooseMainPicture(int index) {
  if (!pictures_.chooseMain(index)) return;
  emit picturesChanged();
  markChanged();
}

void CategoryEditorController::removePicture(int index) {
  if (!pictures_.remove(index)) return;
  emit picturesChanged();
  markChanged();
}

// Combines the form's row with the lists kept beside it, as they stand at the moment of the call.
// Without `model_` the result is an add event; otherwise it is an update that also carries the
// category, pictures and children as last stored, to be compared with the new values.
AddUpdateCategoryEvent CategoryEditorController::saveEvent(const Json& row) const {
  CategoryFormFields f;
  f.name = json::optText(row, kCategoryName).value_or(QString()).trimmed();
  // A row without this entry counts as shown in the menu, the same value a new category opens
  // with.
  f.useInMenu = json::optText(row, kCategoryInMenu).value_or(QStringLiteral("1"));
  f.buttonColor = json::optText(row, kCategoryColour).value_or(QString()).trimmed();
  f.parentId = parentIdOf(row);
  f.childItems = childItems_;
  f.modifierGroups = groups_;
  f.itemPrinters = printers_;
  f.taxIds = selectedTaxIds_;
  f.mainImageIndex = pictures_.mainIndex;
  f.images = pictures_.images;
  if (!model_) return SaveIntoCategories{std::move(f)};
  UpdateIntoCategories event;
  event.categoryId = model_->category.id;
  event.fields = std::move(f);
  event.category = model_->category;
  event.loadedImageNames = pictures_.storedNames;
  event.loadedChildItems = model_->items;
  event.loadedPictures = loadedPictures_;
  return event;
}

QCoro::Task<RowWriteOutcome> CategoryEditorController::saveRow(Json row) {
  const std::shared_ptr<bool> alive = alive_;
  // Two live categories of one name cannot be told apart on the order page;
  // a stored category that keeps its name is left as it is.
  const QString name = json::optText(row, kCategoryName).value_or(QString());
  if (services_.categoriesList && (!model_ || !FieldInputValidator::String::Unique::same(name, model_->category.name))) {
    QStringList taken;
    const QString editedId = model_ ? model_->category.id : QString();
    for (const CategoryModel& other : services_.categoriesList->allCategories()) {
      if (other.category.id != editedId) taken << other.category.name;
    }
    if (const std::optional<QString> refusal =
            FieldInputValidator::String::Unique(taken).refusal(name, AppLocalizations::instance()))
      co_return RowWriteOutcome::refused(*refusal, QLatin1String(kCategoryName));
  }
  const std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  AccessPinOptions options;
  options.flag = model_ ? RightFlag::edit : RightFlag::add;
  // Without an access port the save is refused, not let through.
  const bool allowed = pin && co_await pin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sItems}, options);
  // The page is gone, so the refusal carries no text.
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  if (!allowed) co_return RowWriteOutcome::refused(editorText(u"inventoryCategoryNotAllowed"));
  const std::shared_ptr<AddUpdateCategoryBloc> machine = services_.machine;
  if (!machine || !writes_) co_return RowWriteOutcome::refused(editorText(u"unknownError"));
  // Set after the early refusals, which therefore need no reset. From here until the write and any
  // `adoptStored` are over, `follow` leaves the page's status alone.
  saving_ = true;
  const std::optional<QString> editedId = model_ ? std::optional<QString>(model_->category.id) : std::nullopt;
  if (!machine->holdsLoadOf(editedId)) {
    // The lists to compare with are another category's: read this one's again first.
    co_await categoryLoaded(machine, editedId);
    if (!*alive) co_return RowWriteOutcome::refused(QString());
  }
  // Built after the reload, so it takes in list edits made during the waits. It is kept because a
  // partly stored save needs the exact fields that were sent.
  const AddUpdateCategoryEvent sent = saveEvent(row);
  std::optional<AddUpdateCategoryState> end;
  QString unanswered;
  // An exception here means the wait ended without an answer: `end` stays empty and the message
  // becomes the refusal. An answer that still arrives goes to `lateAnswer`.
  try {
    end = co_await writes_->send(sent);
  } catch (const RuntimeException& late) {
    unanswered = late.message();
  }
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  // A failure that names a category id means the category itself was stored before something later
  // failed. The page takes that stored state over, so that a retry updates it.
  if (end && end->status == AddUpdateCategoryStatus::failed && !end->categoryId.isEmpty()) {
    // Read from the sent event and not from the members, which the user may have edited while the
    // write ran.
    const CategoryFormFields fields = std::holds_alternative<SaveIntoCategories>(sent)
                                          ? std::get<SaveIntoCategories>(sent).fields
                                          : std::get<UpdateIntoCategories>(sent).fields;
    co_await adoptStored(*end, fields);
    if (!*alive) co_return RowWriteOutcome::refused(QString());
  }
  saving_ = false;
  if (!end) co_return RowWriteOutcome::refused(unanswered);
  if (end->status != AddUpdateCategoryStatus::saved) co_return RowWriteOutcome::refused(end->message);
  if (services_.categoriesList) services_.categoriesList->add(CategoriesLoadEvent{});
  changed_ = false;
  // The form's current row goes back with the id the machine reported, which a new category did
  // not have until now.
  Json stored = editor_->form()->row();
  stored["id"] = json::utf8(end->categoryId);
  co_return RowWriteOutcome::storedAs(std::move(stored));
}

// Makes the partly stored category the one this page edits, so the next save is an update compared
// with what was really written. Both arguments are taken by value, because the coroutine still
// uses `end` after its wait.
QCoro::Task<> CategoryEditorController::adoptStored(AddUpdateCategoryState end, CategoryFormFields sent) {
  const std::shared_ptr<bool> alive = alive_;
  if (!model_) {
    // A second save must not file the category a second time.
    model_ = CategoryModel{};
    model_->category.id = end.categoryId;
    model_->category.isgroup = QStringLiteral("1");
  }
  SItem& stored = model_->category;
  stored.name = sent.name;
  // An empty parent is stored as "0", which `parentIdOf` reads back as the top level.
  stored.parentid = sent.parentId.value_or(QStringLiteral("0"));
  stored.color_button = sent.buttonColor;
  stored.i_useInMenu = sent.useInMenu;
  model_->items = sent.childItems;
  if (services_.categoriesList) services_.categoriesList->add(CategoriesLoadEvent{});
  // The pictures stored by now are the ones a second save compares with.
  if (services_.machine) co_await categoryLoaded(services_.machine, end.categoryId);
  if (!*alive) co_return;
  loadedPictures_.clear();
  if (services_.machine) {
    for (const SPicture& picture : services_.machine->state().images) {
      if (picture.items_id == end.categoryId && picture.mark_deleted == QLatin1String("0"))
        loadedPictures_.push_back(picture);
    }
  }
  pictures_.showSaved(end.shownImages);
  emit picturesChanged();
  // The save as a whole failed, so the page still counts as changed although part of it is stored.
  markChanged();
}
