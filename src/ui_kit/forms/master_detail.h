#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "ui_kit/forms/form_editor.h"

// A list and the editor of one of its records on one page: on a wide window
// the list beside the editor, or beside an empty area while none is open; on
// a narrow one the list, then the editor over it. The page holds one editor
// at a time; opening another record replaces it, and the editor's own close
// (its save, its delete, its cancel) takes it away. A highlight marks the
// open record's row on a wide window only.
//
// A section whose list picks which rows stand beside it (the kinds of a
// record, then the records of one kind) has a rows pane besides: on a wide
// window the rows stand where the empty area would, the editor over them;
// on a narrow one the list, then the rows over it once shown, then the
// editor over those. Closing the editor shows the rows again.
//
// Lives as long as its page; owns the open editor.
class KitMasterDetail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by a section's controller")
  Q_PROPERTY(bool wide READ wide NOTIFY changed)
  Q_PROPERTY(Pane pane READ pane NOTIFY changed)
  Q_PROPERTY(FormEditor* editor READ editor NOTIFY changed)
  Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)

 public:
  enum class Pane { ListPane, EditorPane, PlaceholderPane, RowsPane };
  Q_ENUM(Pane)

  explicit KitMasterDetail(QObject* parent = nullptr);
  ~KitMasterDetail() override;

  bool wide() const { return wide_; }
  Pane pane() const;
  FormEditor* editor() const { return editor_.get(); }
  // The open editor's form, and its field of `key`; null while none is open.
  FormModel* form() const { return editor_ ? editor_->form() : nullptr; }
  FormField* field(const QString& key) const;
  QString selectedId() const { return selectedId_; }

  // A new layout starts without a highlight.
  void setWide(bool wide);
  // The section has a rows pane between its list and the editor.
  void setHasRows(bool hasRows);
  bool rowsShown() const { return rowsShown_; }
  // On a narrow window, the rows over the list (true) or the list again.
  void showRows(bool shown);
  // Shows `editor` in place of the one open; `rowId` is the record's row,
  // highlighted on a wide window (a second tap on it clears the highlight,
  // the editor still opens); empty for a record the list does not hold.
  void open(std::unique_ptr<FormEditor> editor, const QString& rowId = QString());
  // Takes the open editor away (it may be the one calling).
  void close();
  // For a way off the page that would drop what was typed: with a changed
  // editor open, runs `then` only once the editor was left through its leave
  // question ("Keep editing" runs nothing); else at once, the editor kept
  // (a save still waiting goes on as when the page is left, and a save
  // whose answer is owed took what was typed with it).
  void leaveThen(std::function<void()> then);

 signals:
  void changed();
  // The editor went away; the section reads its list again if it wants.
  void closed();

 private:
  bool wide_ = false;
  bool hasRows_ = false;
  bool rowsShown_ = false;
  QString selectedId_;
  std::unique_ptr<FormEditor> editor_;
};
