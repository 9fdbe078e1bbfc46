/*
 * Splits text into plain and highlighted runs that join back into the original;
 * literalSearchPattern builds a pattern from typed text.
 */
#include "ui_kit/styles/highlighted_text_spans.h"

QList<HighlightSpan> highlightSpans(const QString& text, const QRegularExpression& pattern) {
  const QList<HighlightSpan> plain{{text, false}};
  if (text.isEmpty() || pattern.pattern().isEmpty() || !pattern.isValid()) return plain;
  QList<HighlightSpan> spans;
  qsizetype p = 0;
  // globalMatch steps past an empty match by itself, so the walk always ends.
  QRegularExpressionMatchIterator it = pattern.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // An empty match has nothing to highlight, and p stays put so its surroundings remain one run.
    if (m.capturedLength() == 0) continue;
    if (m.capturedStart() > p) spans.append({text.mid(p, m.capturedStart() - p), false});
    spans.append({m.captured(), true});
    p = m.capturedEnd();
  }
  if (spans.isEmpty()) return plain;
  // Adds the tail: "Cola light" searched for "cola" gives "Cola" highlighted, then " light" plain.
  if (p < text.size()) spans.append({text.mid(p), false});
  return spans;
}

QRegularExpression literalSearchPattern(const QString& typed) {
  // Escaping makes typed characters literal, so "1.5" does not match "125".
  return QRegularExpression(QRegularExpression::escape(typed), QRegularExpression::CaseInsensitiveOption);
}
