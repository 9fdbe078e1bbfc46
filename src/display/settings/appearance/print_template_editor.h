#pragma once

#include <QQuickPaintedItem>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The document of a template's preview: markup as rich text only. Scripts
// are taken out before it reads the page, and it loads nothing, neither a
// picture nor a style sheet, from anywhere: a stored page cannot reach the
// network or the device's files through it.
class TemplatePreviewDocument : public QTextDocument {
 public:
  explicit TemplatePreviewDocument(QObject* parent = nullptr) : QTextDocument(parent) {}
  void showPage(const QString& html);
  // The page without its script elements.
  static QString withoutScripts(QString html);
  // What the page asked to load, refused.
  const QList<QUrl>& refused() const { return refused_; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QList<QUrl> refused_;
};

// The preview of an HTML template, drawn from a TemplatePreviewDocument.
class TemplatePreview : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)

 public:
  explicit TemplatePreview(QQuickItem* parent = nullptr);
  QString html() const { return html_; }
  void setHtml(const QString& html);
  void paint(QPainter* painter) override;

 signals:
  void htmlChanged();

 private:
  QString html_;
  TemplatePreviewDocument document_;
};

// The editor of one print template, over the whole window. It opens on the
// loaded text and keeps what is typed until one of its buttons closes it:
// Apply hands the typed text on (refused, and open, when the text would not
// read back as typed), Default resets the template to its built-in text,
// Print prints the typed text without data and stays open; Cancel and a
// dismissal only close.
class PrintTemplateEditor : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString loaded READ loaded CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(bool preview READ preview NOTIFY textChanged)
  Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

 public:
  struct Actions {
    std::function<void(QString text)> apply;
    std::function<void()> makeDefault;
    std::function<void(QString text)> print;
  };
  PrintTemplateEditor(QString key, QString loaded, Actions actions, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return key_; }
  QString loaded() const { return loaded_; }
  QString text() const { return text_; }
  // An HTML template shows its preview.
  bool preview() const { return text_.contains(QLatin1String("html")); }
  QString refusal() const { return refusal_; }

  Q_INVOKABLE void edit(const QString& text);
  Q_INVOKABLE bool apply();
  Q_INVOKABLE void makeDefault();
  Q_INVOKABLE void print();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void textChanged();
  void refusalChanged();

 private:
  QString key_;
  QString loaded_;
  QString text_;
  QString refusal_;
  Actions actions_;
};
