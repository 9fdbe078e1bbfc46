#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

// A record class as its table gives it: the name and its fields in order,
// blank-separated; "name" is a text, "name!" a flag, "name:Type" an
// enumeration or a nested record, "name:[Type]" a list of records and
// "name:[]" a list of texts.
struct PosLinkClassSpec {
  const char* name;
  const char* fields;
};

struct PosLinkEnumSpec {
  const char* name;
  const char* values;
};

// The record classes and enumerations of one POSLink host interface. Type
// bytes run from 128 in the order of the class names by character code; the
// same byte may mean another class in the other interface.
class PosLinkApiSchema {
 public:
  enum class Kind { text, flag, enumeration, record, recordList, textList };
  struct Field {
    QString name;
    Kind kind = Kind::text;
    // The enumeration or record class of the field; index into enums()/classes().
    int type = -1;
  };
  struct Class {
    QString name;
    int typeByte = 0;
    std::vector<Field> fields;
  };
  struct Enumeration {
    QString name;
    std::vector<QString> values;
  };

  PosLinkApiSchema(QString interfaceName, const std::vector<PosLinkClassSpec>& classes,
                   const std::vector<PosLinkEnumSpec>& enums);

  static const PosLinkApiSchema& transaction();
  static const PosLinkApiSchema& batch();

  const QString& interfaceName() const { return interface_; }
  const std::vector<Class>& classes() const { return classes_; }
  const std::vector<Enumeration>& enums() const { return enums_; }
  // Throws std::invalid_argument for a name the interface does not have.
  int classIndex(const QString& name) const;
  std::optional<int> classOfTypeByte(int typeByte) const;

 private:
  QString interface_;
  std::vector<Class> classes_;
  std::vector<Enumeration> enums_;
  std::map<QString, int> byName_;
};
