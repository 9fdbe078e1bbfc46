#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class InventoryExportRepository;
class InventoryImportRepository;

// The settings of the catalogue exchange.
struct InventoryExchangeSpec {
  static inline const QString kTemplatePath = QStringLiteral("/templates/import-template.xlsx");
  // The preference naming the template download host ("https://host").
  static inline const QString kTemplateHostKey = QStringLiteral("inventory_template_host");

  // The import template workbook; none while no download host is set.
  std::optional<QUrl> importTemplate;

  // The template's address on `host`: an https address of a host and
  // nothing else (no path, query or user); none for anything else.
  static std::optional<QUrl> templateOn(const QString& host);
};

// What the catalogue exchange's screens take, built once for the run.
struct InventoryExchangeContainer {
  std::shared_ptr<InventoryImportRepository> importRepository;
  std::shared_ptr<InventoryExportRepository> exportRepository;
  InventoryExchangeSpec spec;
};
