/*
 * Escapes template text for storage and reverses it; for example a</b is stored as a:::\/b and
 * read back unchanged. storable tells beforehand whether a text survives that trip.
 */
#include "domain/settings/print_template_form.h"

namespace PrintTemplateForm {

QString toStored(const QString& text) {
  QString stored = text;
  stored.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  stored.replace(QLatin1Char('/'), QStringLiteral("\\/"));
  stored.replace(QLatin1Char('<'), QStringLiteral(":::"));
  return stored;
}

QString fromStored(const QString& stored) {
  QString text = stored;
  text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  text.replace(QStringLiteral("\\/"), QStringLiteral("/"));
  text.replace(QStringLiteral(":::"), QStringLiteral("<"));
  return text;
}

bool storable(const QString& text) {
  // Tested separately because the round trip alone would accept these sequences.
  if (text.contains(QStringLiteral("\\\"")) || text.contains(QStringLiteral("\\/"))) return false;
  // Catches colon clashes: a:<b is stored as a::::b and reads back as a<:b.
  return fromStored(toStored(text)) == text;
}

}  // namespace PrintTemplateForm
