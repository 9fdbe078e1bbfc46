/*
 * Edits a print template and draws its preview. The preview item hands the markup to its document,
 * which strips the scripts, parses the rest and is laid out to the item's width at each paint. The
 * editor holds the loaded and the typed text apart and reaches the outside through its three
 * actions alone.
 */
#include "display/settings/appearance/print_template_editor.h"

#include <QPainter>
#include <QRegularExpression>

#include "core/l10n/app_localizations.h"
#include "domain/settings/print_template_form.h"

// The list is cleared before setHtml() because parsing can already ask for resources, which
// loadResource() records. Requests made later, during layout, join the same list.
void TemplatePreviewDocument::showPage(const QString& html) {
  refused_.clear();
  setHtml(withoutScripts(html));
}

// Case and line breaks inside a script do not matter. A script that is never closed is cut to the
// end of the text: "<p>a</p><script>x" leaves "<p>a</p>".
QString TemplatePreviewDocument::withoutScripts(QString html) {
  static const QRegularExpression scripts(QStringLiteral("<script\\b[^>]*>.*?(</script\\s*>|$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  html.remove(scripts);
  return html;
}

// The base version, which could read local files, is deliberately not called; an invalid variant
// means there is no such resource.
QVariant TemplatePreviewDocument::loadResource(int, const QUrl& name) {
  refused_.push_back(name);
  return QVariant();
}

TemplatePreview::TemplatePreview(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
}

void TemplatePreview::setHtml(const QString& html) {
  if (html == html_) return;
  html_ = html;
  document_.showPage(html_);
  emit htmlChanged();
  update();
}

void TemplatePreview::paint(QPainter* painter) {
  document_.setTextWidth(width());
  painter->save();
  painter->setClipRect(boundingRect());
  document_.drawContents(painter, boundingRect());
  painter->restore();
}

// text_ is copied from loaded_, which works because the header declares loaded_ first. Members are
// initialised in the order of declaration.
PrintTemplateEditor::PrintTemplateEditor(QString key, QString loaded, Actions actions, QObject* parent)
    : KitOverlayDialog(parent),
      key_(std::move(key)),
      loaded_(std::move(loaded)),
      text_(loaded_),
      actions_(std::move(actions)) {}

QUrl PrintTemplateEditor::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/PrintTemplateEditorOverlay.qml"));
}

void PrintTemplateEditor::edit(const QString& text) {
  if (text == text_) return;
  text_ = text;
  emit textChanged();
  if (!refusal_.isEmpty()) {
    refusal_.clear();
    emit refusalChanged();
  }
}

// A refusal keeps the editor open with its action intact, and the next edit clears the message. On
// success the action is taken out of the member before it runs, so it cannot run twice.
bool PrintTemplateEditor::apply() {
  if (!isOpen()) return false;
  if (!PrintTemplateForm::storable(text_)) {
    refusal_ = AppLocalizations::instance().text(u"settingsTemplateNotStorable");
    emit refusalChanged();
    return false;
  }
  // Handed on before the editor closes: closing leaves the template.
  if (const auto apply = std::exchange(actions_.apply, {})) apply(text_);
  close();
  return true;
}

void PrintTemplateEditor::makeDefault() {
  if (!isOpen()) return;
  if (const auto makeDefault = std::exchange(actions_.makeDefault, {})) makeDefault();
  close();
}

// The action stays in place, so printing can be repeated. The text goes out as typed, without the
// check that apply() makes.
void PrintTemplateEditor::print() {
  if (isOpen() && actions_.print) actions_.print(text_);
}
