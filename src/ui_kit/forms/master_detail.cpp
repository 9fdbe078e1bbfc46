#include "ui_kit/forms/master_detail.h"

namespace {

// An editor goes once the event loop is back: it may be the one whose save or
// cancel is closing it, and the page may still read it in this frame.
void releaseEditor(std::unique_ptr<FormEditor> editor) {
  if (editor) editor.release()->deleteLater();
}

}  // namespace

KitMasterDetail::KitMasterDetail(QObject* parent) : QObject(parent) {}

KitMasterDetail::~KitMasterDetail() { releaseEditor(std::move(editor_)); }

FormField* KitMasterDetail::field(const QString& key) const {
  FormModel* shown = form();
  return shown ? shown->field(key) : nullptr;
}

KitMasterDetail::Pane KitMasterDetail::pane() const {
  if (editor_) return Pane::EditorPane;
  if (hasRows_) return wide_ || rowsShown_ ? Pane::RowsPane : Pane::ListPane;
  return wide_ ? Pane::PlaceholderPane : Pane::ListPane;
}

void KitMasterDetail::setWide(bool wide) {
  if (wide == wide_) return;
  wide_ = wide;
  selectedId_.clear();
  emit changed();
}

void KitMasterDetail::setHasRows(bool hasRows) {
  if (hasRows == hasRows_) return;
  hasRows_ = hasRows;
  emit changed();
}

void KitMasterDetail::showRows(bool shown) {
  if (shown == rowsShown_) return;
  rowsShown_ = shown;
  emit changed();
}

void KitMasterDetail::open(std::unique_ptr<FormEditor> editor, const QString& rowId) {
  if (!editor) return;
  if (wide_ && !rowId.isEmpty()) {
    selectedId_ = selectedId_ == rowId ? QString() : rowId;
  } else if (wide_) {
    selectedId_.clear();
  }
  releaseEditor(std::exchange(editor_, std::move(editor)));
  // Its own close takes it away, unless another editor took its place first.
  const QPointer<FormEditor> opened(editor_.get());
  connect(editor_.get(), &FormEditor::closed, this, [this, opened] {
    if (opened && opened == editor_.get()) close();
  });
  emit changed();
}

void KitMasterDetail::close() {
  if (!editor_) return;
  releaseEditor(std::move(editor_));
  if (wide_) selectedId_.clear();
  emit changed();
  emit closed();
}

void KitMasterDetail::leaveThen(std::function<void()> then) {
  if (!editor_ || !editor_->hasChanges() || editor_->form()->saving() || editor_->answerOwed()) {
    if (then) then();
    return;
  }
  editor_->leave(std::move(then));
}
