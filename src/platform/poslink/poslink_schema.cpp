#include "platform/poslink/poslink_schema.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {
#include "platform/poslink/poslink_batch_tables.inc"
#include "platform/poslink/poslink_transaction_tables.inc"
}  // namespace

PosLinkApiSchema::PosLinkApiSchema(QString interfaceName, const std::vector<PosLinkClassSpec>& classes,
                                   const std::vector<PosLinkEnumSpec>& enums)
    : interface_(std::move(interfaceName)) {
  std::map<QString, int> enumIndex;
  for (const PosLinkEnumSpec& spec : enums) {
    Enumeration e{QString::fromLatin1(spec.name), {}};
    for (const QString& value : QString::fromLatin1(spec.values).split(u' ', Qt::SkipEmptyParts))
      e.values.push_back(value);
    enumIndex[e.name] = static_cast<int>(enums_.size());
    enums_.push_back(std::move(e));
  }
  std::vector<PosLinkClassSpec> sorted = classes;
  std::sort(sorted.begin(), sorted.end(), [](const PosLinkClassSpec& a, const PosLinkClassSpec& b) {
    return std::string(a.name) < b.name;
  });
  for (const PosLinkClassSpec& spec : sorted) {
    byName_[QString::fromLatin1(spec.name)] = static_cast<int>(classes_.size());
    classes_.push_back(Class{QString::fromLatin1(spec.name), 128 + static_cast<int>(classes_.size()), {}});
  }
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    for (const QString& token : QString::fromLatin1(sorted[i].fields).split(u' ', Qt::SkipEmptyParts)) {
      Field field;
      const qsizetype colon = token.indexOf(u':');
      if (token.endsWith(u'!')) {
        field.name = token.chopped(1);
        field.kind = Kind::flag;
      } else if (colon < 0) {
        field.name = token;
      } else {
        field.name = token.left(colon);
        QString type = token.mid(colon + 1);
        if (type == QLatin1String("[]")) {
          field.kind = Kind::textList;
        } else if (type.startsWith(u'[')) {
          field.kind = Kind::recordList;
          field.type = classIndex(type.mid(1).chopped(1));
        } else if (const auto e = enumIndex.find(type); e != enumIndex.end()) {
          field.kind = Kind::enumeration;
          field.type = e->second;
        } else {
          field.kind = Kind::record;
          field.type = classIndex(type);
        }
      }
      classes_[i].fields.push_back(std::move(field));
    }
  }
}

const PosLinkApiSchema& PosLinkApiSchema::transaction() {
  static const PosLinkApiSchema schema(QStringLiteral("POSLinkTransactionApi"), kTransactionClasses,
                                       kTransactionEnums);
  return schema;
}

const PosLinkApiSchema& PosLinkApiSchema::batch() {
  static const PosLinkApiSchema schema(QStringLiteral("POSLinkBatchApi"), kBatchClasses, kBatchEnums);
  return schema;
}

int PosLinkApiSchema::classIndex(const QString& name) const {
  const auto it = byName_.find(name);
  if (it == byName_.end()) throw std::invalid_argument(("no POSLink class " + name).toStdString());
  return it->second;
}

std::optional<int> PosLinkApiSchema::classOfTypeByte(int typeByte) const {
  const int index = typeByte - 128;
  if (index < 0 || index >= static_cast<int>(classes_.size())) return std::nullopt;
  return index;
}
