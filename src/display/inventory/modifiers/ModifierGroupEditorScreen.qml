pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The modifier group editor: the group's name, counts and price, its
// modifiers (stored and still to be made), the items and categories it is
// offered on, and Save at the bottom. While a save runs a dark layer says
// so and holds every tap; while the group is deleted a progress indicator
// stands in for the form.
ModifierPageScope {
    id: screen

    required property ModifierGroupEditorController controller

    readonly property bool wide: screen.width >= 900
    readonly property real margin: screen.wide ? 24 : 16

    onBackAsked: screen.controller.back()

    ModifierPageBar {
        id: bar
        objectName: "groupEditorBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backObjectName: "groupEditorBack"
        titleObjectName: "groupEditorTitle"
        title: screen.controller.title
        backAction: () => screen.controller.back()
    }

    CustomLoadingIndicator {
        objectName: "groupEditorDeleting"
        anchors.centerIn: parent
        visible: screen.controller.status === ModifierGroupEditorController.Deleting
                 || screen.controller.status === ModifierGroupEditorController.Loading
        color: KitTheme.colors.primary
    }

    // Over the foot of the fields, above Save.
    KitFormBanner {
        id: banner
        objectName: "groupEditorError"
        textObjectName: "groupEditorErrorText"
        anchors { left: parent.left; right: parent.right; bottom: saveBar.top }
        text: screen.controller.form.error !== "" ? screen.controller.form.error : screen.controller.error
        margin: screen.margin
    }

    Flickable {
        id: scroller
        objectName: "groupEditorBody"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: saveBar.top }
        visible: screen.controller.status !== ModifierGroupEditorController.Deleting
        contentHeight: body.implicitHeight + 2 * screen.margin
        bottomMargin: banner.room
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: screen.margin
            y: screen.margin
            width: scroller.width - 2 * screen.margin
            spacing: 16

            Grid {
                id: fields
                columns: screen.wide ? 2 : 1
                columnSpacing: 24
                rowSpacing: 16
                Repeater {
                    model: screen.controller.form.fields
                    delegate: KitFormField {
                        required property FormField modelData
                        field: modelData
                        width: (body.width - (fields.columns - 1) * fields.columnSpacing) / fields.columns
                    }
                }
            }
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
                width: body.width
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
                width: body.width
                spacing: 8
                visible: screen.controller.modifiersShown

                InventoryAddNewObjectWidget {
                    objectName: "groupEditorAddModifier"
                    width: body.width
                    label: L10n.tr.format("reportsContentAddModifier")
                    tapAction: () => screen.controller.addModifier()
                }
                ModifierColumnsRow {
                    width: body.width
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
                        width: body.width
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
                        width: body.width
                        dragHandle: true
                        tapAction: () => screen.controller.editPending(index)
                        deleteAction: () => screen.controller.removePending(index)
                    }
                }
            }

            // Where the group is offered.
            Column {
                objectName: "groupEditorLinks"
                width: body.width
                spacing: 8
                visible: screen.controller.showLinks

                VelmarText {
                    width: body.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tr.format("reportsContentApplyModifiersTo")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                Row {
                    spacing: 16
                    InventoryAddNewObjectWidget {
                        objectName: "groupEditorAddCategory"
                        width: (body.width - 16) / 2
                        label: L10n.tr.format("reportsContentAddCategory")
                        tapAction: () => screen.controller.addCategory()
                    }
                    InventoryAddNewObjectWidget {
                        objectName: "groupEditorAddItem"
                        width: (body.width - 16) / 2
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
                        width: body.width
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
                        width: body.width
                        removeAction: () => screen.controller.removeItem(index)
                    }
                }
            }
        }
    }

    Rectangle {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: KitTheme.colors.surfaceContainer
        CommonPrimaryButton {
            objectName: "groupEditorSave"
            anchors { fill: parent; margins: 12 }
            label: L10n.tr.format("formsSave")
            pressAction: () => screen.controller.save()
        }
    }

    // While the save runs: a dark layer over everything that takes every tap.
    Rectangle {
        objectName: "groupEditorProcessing"
        anchors.fill: parent
        visible: screen.controller.status === ModifierGroupEditorController.Saving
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
