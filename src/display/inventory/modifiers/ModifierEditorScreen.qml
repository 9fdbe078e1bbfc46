pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The single-modifier editor: the house's editor page over the modifier's
// name, min, max and price, with the group drop-down and the menu item that
// mirrors the modifier under them. While the mirror is read a dimmed layer
// holds every tap.
Rectangle {
    id: screen

    required property ModifierEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        id: page
        objectName: "modifierEditor"
        anchors.fill: parent
        editor: screen.controller.editor

        InventoryCustomDropdownWidget {
            objectName: "modifierEditorGroup"
            width: page.sectionWidth
            label: L10n.tr.format("reportsContentGroup")
            items: screen.controller.groupNames
            value: screen.controller.groupIndex
            changeAction: next => screen.controller.pickGroup(next)
        }

        // The menu item that mirrors the modifier.
        Column {
            objectName: "modifierEditorMirror"
            width: page.sectionWidth
            spacing: 8
            visible: screen.controller.hasMirror

            VelmarText {
                text: L10n.tr.format("reportsContentModifierItem")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            ModifierColumnsRow {
                width: page.sectionWidth
                nameText: L10n.tr.format("visibleFieldsSettingsName")
                priceText: L10n.tr.format("reportsContentPrice")
                heading: true
            }
            ModifierColumnsRow {
                objectName: "modifierEditorMirrorRow"
                width: page.sectionWidth
                nameText: screen.controller.mirrorName
                priceText: screen.controller.mirrorPrice
                tapAction: () => screen.controller.openMirror()
            }
        }
    }

    // While the mirror is read: only a dimmed layer with its indicator.
    Rectangle {
        objectName: "modifierEditorLoading"
        anchors.fill: parent
        visible: screen.controller.status === ModifierEditorController.Loading
        color: KitTheme.screenColors.scrim
        MouseArea {
            anchors.fill: parent
        }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            color: KitTheme.colors.onPrimary
        }
    }
}
