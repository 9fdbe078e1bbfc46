#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>

// The text of one field with its selection. An owner that needs the text
// beyond the field's life makes one and hands it in; a field given none
// makes its own, which goes with the field.
class VelmarTextController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
  Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)

 public:
  explicit VelmarTextController(QObject* parent = nullptr) : QObject(parent) {}

  const QString& text() const { return text_; }
  // A new text drops the selection, putting the caret at the end.
  void setText(const QString& text);
  int selectionStart() const { return selectionStart_; }
  int selectionEnd() const { return selectionEnd_; }
  Q_INVOKABLE void setSelection(int start, int end);
  Q_INVOKABLE void clear() { setText(QString()); }

 signals:
  void textChanged();
  void selectionChanged();
  // Every notification: a text or a selection change.
  void changed();

 private:
  QString text_;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
};
