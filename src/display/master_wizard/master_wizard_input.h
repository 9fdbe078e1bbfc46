#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

// One text input of a wizard step: its text, its check and the message the
// check gives. The message shows once the input was edited or a Next
// checked it.
class MasterWizardInput : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by its step")
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(QString error READ shownError NOTIFY changed)

 public:
  using Check = std::function<std::optional<QString>(const QString& text)>;
  // Shapes a typed text before it is kept (a phone mask).
  using Shape = std::function<QString(const QString& text)>;

  explicit MasterWizardInput(Check check = {}, QObject* parent = nullptr);

  QString text() const { return text_; }
  QString trimmed() const { return text_.trimmed(); }
  QString shownError() const { return touched_ ? error_ : QString(); }
  // The message the check gives now, shown or not.
  QString error() const { return error_; }
  void setShape(Shape shape) { shape_ = std::move(shape); }
  void setCheck(Check check);

  // What the user typed: kept shaped, then checked.
  Q_INVOKABLE void edit(const QString& text);
  // Sets the text from the step (a refill, a mask's prefix), unshaped.
  void setText(const QString& text);
  // Checks and shows the message; true when the text passes.
  bool validate();
  // Checks every input of a step, each showing its message; the position
  // of the first failing one, or -1 when all pass.
  static int firstFailing(std::initializer_list<MasterWizardInput*> inputs);

 signals:
  void changed();

 private:
  void recheck();

  Check check_;
  Shape shape_;
  QString text_;
  QString error_;
  bool touched_ = false;
};
