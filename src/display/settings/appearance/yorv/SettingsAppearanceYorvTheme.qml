pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The Yorv theme settings (yorv_theme_settings.h): a progress until the
// rows are read, then the four switches and the "Delete inventory" tile
// with dividers between them.
Item {
    id: page

    required property YorvThemeSettingsController controller

    Component.onCompleted: page.controller.start()

    CustomLoadingIndicator {
        objectName: "yorvThemeProgress"
        anchors.centerIn: parent
        visible: page.controller.status !== YorvThemeSettingsController.Completed
    }

    Flickable {
        objectName: "appearance_theme3_list_view_key"
        anchors.fill: parent
        visible: page.controller.status === YorvThemeSettingsController.Completed
        contentHeight: rows.height
        clip: true

        Column {
            id: rows
            x: 16
            width: page.width - 32
            topPadding: 8

            SettingsCuppertinoSwitchTile {
                objectName: "yorvThemeDragDrop"
                width: rows.width
                title: L10n.tr.format("yorvSettingsDragDrop")
                value: page.controller.dragDrop
                onToggledTo: (on) => page.controller.setDragDrop(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.hint }
            SettingsCuppertinoSwitchTile {
                objectName: "showQuickOrder"
                width: rows.width
                title: L10n.tr.format("settingsShowQuickOrderOptions")
                value: page.controller.showQuickOrder
                onToggledTo: (on) => page.controller.setShowQuickOrder(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.hint }
            SettingsCuppertinoSwitchTile {
                objectName: "yorvThemeItemsQuantity"
                width: rows.width
                title: L10n.tr.format("yorvSettingsItemsQuantity")
                value: page.controller.itemsQuantity
                onToggledTo: (on) => page.controller.setItemsQuantity(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.hint }
            SettingsCuppertinoSwitchTile {
                objectName: "yorvThemePrintSavedOrder"
                width: rows.width
                title: L10n.tr.format("printSavedOrder")
                value: page.controller.printSavedOrder
                onToggledTo: (on) => page.controller.setPrintSavedOrder(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.hint }
            Item {
                id: inventoryTile
                objectName: "yorvThemeDeleteInventory"
                width: rows.width
                height: Math.max(56, inventoryTexts.implicitHeight + 16)
                readonly property YorvInventoryTile tile: page.controller.inventory

                Column {
                    id: inventoryTexts
                    anchors { left: parent.left; right: mark.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: L10n.tr.format("yorvSettingsDeleteInventory")
                        font: KitTheme.text.titleSmall.font
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        objectName: "yorvThemeDeleteInventoryDetail"
                        width: parent.width
                        visible: text !== ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: inventoryTile.tile.detail
                        font: KitTheme.text.bodySmall.font
                        color: inventoryTile.tile.mark === YorvInventoryTile.Failed ? KitTheme.colors.error
                                                                                   : KitTheme.colors.onSurfaceVariant
                    }
                }
                Item {
                    id: mark
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 40
                    height: 40
                    CustomLoadingIndicator {
                        anchors.centerIn: parent
                        visible: inventoryTile.tile.mark === YorvInventoryTile.Progress
                    }
                    KitIcon {
                        objectName: "yorvThemeDeleteInventoryMark"
                        anchors.centerIn: parent
                        visible: inventoryTile.tile.mark !== YorvInventoryTile.Progress
                        name: inventoryTile.tile.mark === YorvInventoryTile.Done ? "check_circle"
                              : inventoryTile.tile.mark === YorvInventoryTile.Failed ? "report_problem" : "delete"
                        color: inventoryTile.tile.mark === YorvInventoryTile.Failed ? KitTheme.colors.error
                              : inventoryTile.tile.mark === YorvInventoryTile.Done ? KitTheme.screenColors.positive
                              : KitTheme.colors.onSurface
                    }
                }
                TapHandler {
                    enabled: !inventoryTile.tile.busy
                    onTapped: inventoryTile.tile.tap()
                }
            }
        }
    }
}
