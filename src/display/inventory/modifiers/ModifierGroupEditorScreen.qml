pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The modifier group editor: the house's editor page over the group's
// name, counts and price, with the card price, its modifiers (stored and
// still to be made) and the items and categories it is offered on under
// them. While a save runs a dark layer under the bar holds every tap, so
// Cancel can stop waiting; while a modifier is deleted a progress indicator
// stands in for the form.
Rectangle {
    id: screen

    required property ModifierGroupEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        id: page
        objectName: "groupEditor"
        anchors.fill: parent
        visible: screen.controller.status !== ModifierGroupEditorController.Deleting
        editor: screen.controller.editor
        title: screen.controller.title

        VelmarText {
            objectName: "groupEditorCardPrice"
            visible: screen.controller.cardPrice !== ""
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentCardPrice") + ": " + screen.controller.cardPrice
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurfaceVariant
        }

        // The modifiers: a tap on the heading shows or hides them.
        Rectangle {
            objectName: "groupEditorModifiersHeader"
            width: page.sectionWidth
            height: 48
            color: KitTheme.colors.surfaceContainerLow
            VelmarText {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("reportsContentModifiers")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            KitIcon {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                name: screen.controller.modifiersShown ? "expand_less" : "expand_more"
                size: 24
                color: KitTheme.colors.onSurface
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.toggleModifiers()
            }
        }
        Column {
            width: page.sectionWidth
            spacing: 8
            visible: screen.controller.modifiersShown

            InventoryAddNewObjectWidget {
                objectName: "groupEditorAddModifier"
                width: page.sectionWidth
                label: L10n.tr.format("reportsContentAddModifier")
                tapAction: () => screen.controller.addModifier()
            }
            ModifierColumnsRow {
                width: page.sectionWidth
                menuColumn: 72
                nameText: L10n.tr.format("visibleFieldsSettingsName")
                priceText: L10n.tr.format("reportsContentPrice")
                minText: L10n.tr.format("reportsContentMin")
                maxText: L10n.tr.format("reportsContentMax")
                heading: true
            }
            Repeater {
                objectName: "groupEditorModifiers"
                model: screen.controller.modifiers
                // A stored modifier's menu deletes it; its order stays as stored.
                delegate: ModifierColumnsRow {
                    required property int index
                    required property string name
                    required property string price
                    required property string minCount
                    required property string maxCount
                    objectName: "groupEditorModifier" + index
                    nameText: name
                    priceText: price
                    minText: minCount
                    maxText: maxCount
                    width: page.sectionWidth
                    dragHandle: true
                    tapAction: () => screen.controller.openModifier(index)
                    deleteAction: () => screen.controller.deleteModifier(index)
                }
            }
            Repeater {
                objectName: "groupEditorPending"
                model: screen.controller.pending
                delegate: ModifierColumnsRow {
                    required property int index
                    required property string name
                    required property string price
                    required property string minCount
                    required property string maxCount
                    nameText: name
                    priceText: price
                    minText: minCount
                    maxText: maxCount
                    objectName: "groupEditorPending" + index
                    width: page.sectionWidth
                    dragHandle: true
                    tapAction: () => screen.controller.editPending(index)
                    deleteAction: () => screen.controller.removePending(index)
                }
            }
        }

        // Where the group is offered.
        Column {
            objectName: "groupEditorLinks"
            width: page.sectionWidth
            spacing: 8
            visible: screen.controller.showLinks

            VelmarText {
                width: page.sectionWidth
                horizontalAlignment: Text.AlignHCenter
                text: L10n.tr.format("reportsContentApplyModifiersTo")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Row {
                spacing: 16
                InventoryAddNewObjectWidget {
                    objectName: "groupEditorAddCategory"
                    width: (page.sectionWidth - 16) / 2
                    label: L10n.tr.format("reportsContentAddCategory")
                    tapAction: () => screen.controller.addCategory()
                }
                InventoryAddNewObjectWidget {
                    objectName: "groupEditorAddItem"
                    width: (page.sectionWidth - 16) / 2
                    label: L10n.tr.format("reportsContentAddItem")
                    tapAction: () => screen.controller.addItem()
                }
            }
            VelmarText {
                text: L10n.tr.format("reportsContentCategories")
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurfaceVariant
            }
            Repeater {
                objectName: "groupEditorCategories"
                model: screen.controller.categories
                delegate: ModifierColumnsRow {
                    required property int index
                    required property string name
                    nameText: name
                    width: page.sectionWidth
                    removeAction: () => screen.controller.removeCategory(index)
                }
            }
            VelmarText {
                text: L10n.tr.format("reportsContentAddItemsToGroupOfModifiers")
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurfaceVariant
            }
            Repeater {
                objectName: "groupEditorItems"
                model: screen.controller.items
                delegate: ModifierColumnsRow {
                    required property int index
                    required property string name
                    nameText: name
                    width: page.sectionWidth
                    removeAction: () => screen.controller.removeItem(index)
                }
            }
        }
    }

    CustomLoadingIndicator {
        objectName: "groupEditorDeleting"
        anchors.centerIn: parent
        visible: screen.controller.status === ModifierGroupEditorController.Deleting
                 || screen.controller.status === ModifierGroupEditorController.Loading
        color: KitTheme.colors.primary
    }

    // While a save or a modifier's delete runs: a dark layer under the bar
    // that takes every tap.
    Rectangle {
        objectName: "groupEditorProcessing"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: parent.top; topMargin: page.barHeight }
        visible: screen.controller.editor.form.saving
                 || screen.controller.status === ModifierGroupEditorController.Saving
        color: KitTheme.screenColors.scrim
        MouseArea {
            anchors.fill: parent
        }
        Column {
            anchors.centerIn: parent
            spacing: 16
            VelmarText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onPrimary
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.onPrimary
            }
        }
    }
}
