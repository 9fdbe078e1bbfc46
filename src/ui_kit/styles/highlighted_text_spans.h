#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

struct HighlightSpan {
  QString text;
  bool highlighted = false;
  bool operator==(const HighlightSpan&) const = default;
};

// The text cut into plain and highlighted runs at the pattern's matches.
// Empty matches add nothing (no empty run, no endless loop); an empty or
// invalid pattern, or one without a match, gives the whole text plain.
QList<HighlightSpan> highlightSpans(const QString& text, const QRegularExpression& pattern);

// The pattern that finds what the operator typed as literal text, ignoring
// case: a typed "(" or "." looks for itself.
QRegularExpression literalSearchPattern(const QString& typed);
