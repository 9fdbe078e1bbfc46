pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The single-modifier editor: name, then min, max and price in one row, the
// group drop-down, the menu item that mirrors the modifier, and Save at the
// bottom. The three dots of a stored modifier open its settings sheet with
// Delete. While the mirror is read only a dimmed layer shows; while a save
// or a delete runs a dark layer says so and holds every tap.
ModifierPageScope {
    id: screen

    required property ModifierEditorController controller

    readonly property bool wide: screen.width >= 900
    readonly property real margin: screen.wide ? 24 : 16
    property bool sheetOpen: false

    onBackAsked: screen.controller.back()

    ModifierPageBar {
        id: bar
        objectName: "modifierEditorBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backObjectName: "modifierEditorBack"
        titleObjectName: "modifierEditorTitle"
        title: L10n.tr.format(screen.controller.editing ? "reportsContentEditModifier" : "reportsContentAddModifier")
        backAction: () => screen.controller.back()
        Item {
            objectName: "modifierEditorMore"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            visible: screen.controller.editing
            KitIcon {
                anchors.centerIn: parent
                name: "more_vert"
                size: 28
                color: KitTheme.colors.onSurface
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.sheetOpen = true
            }
        }
    }

    // Over the foot of the fields, above Save.
    KitFormBanner {
        id: banner
        objectName: "modifierEditorError"
        textObjectName: "modifierEditorErrorText"
        anchors { left: parent.left; right: parent.right; bottom: saveBar.top }
        text: screen.controller.form.error !== "" ? screen.controller.form.error : screen.controller.error
        margin: screen.margin
    }

    Flickable {
        id: scroller
        objectName: "modifierEditorBody"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: saveBar.top }
        visible: screen.controller.status !== ModifierEditorController.Loading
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

            ModifierCountsFields {
                width: body.width
                form: screen.controller.form
                namePrefix: "modifierEditor"
            }
            InventoryCustomDropdownWidget {
                objectName: "modifierEditorGroup"
                width: body.width
                label: L10n.tr.format("reportsContentGroup")
                items: screen.controller.groupNames
                value: screen.controller.groupIndex
                changeAction: next => screen.controller.pickGroup(next)
            }

            // The menu item that mirrors the modifier.
            Column {
                objectName: "modifierEditorMirror"
                width: body.width
                spacing: 8
                visible: screen.controller.hasMirror

                VelmarText {
                    text: L10n.tr.format("reportsContentModifierItem")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                ModifierColumnsRow {
                    width: body.width
                    nameText: L10n.tr.format("visibleFieldsSettingsName")
                    priceText: L10n.tr.format("reportsContentPrice")
                    heading: true
                }
                ModifierColumnsRow {
                    objectName: "modifierEditorMirrorRow"
                    width: body.width
                    nameText: screen.controller.mirrorName
                    priceText: screen.controller.mirrorPrice
                    tapAction: () => screen.controller.openMirror()
                }
            }
        }
    }

    Rectangle {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 74
        visible: screen.controller.status !== ModifierEditorController.Loading
        color: KitTheme.colors.surfaceContainer
        CommonPrimaryButton {
            objectName: "modifierEditorSave"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            height: 50
            label: L10n.tr.format("formsSave")
            pressAction: () => screen.controller.save()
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

    // The settings sheet of a stored modifier: Delete, in red.
    Rectangle {
        objectName: "modifierEditorSheetScrim"
        anchors.fill: parent
        visible: screen.sheetOpen
        color: KitTheme.screenColors.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: screen.sheetOpen = false
        }
        Rectangle {
            objectName: "modifierEditorSheet"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: sheetColumn.implicitHeight + 48
            radius: 16
            color: KitTheme.colors.surface
            MouseArea {
                anchors.fill: parent
            }
            Column {
                id: sheetColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 20
                VelmarText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.tr.format("settingsTitle")
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurface
                }
                Rectangle {
                    objectName: "modifierEditorDelete"
                    width: sheetColumn.width
                    height: 50
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: KitTheme.colors.error
                    VelmarText {
                        anchors.centerIn: parent
                        text: L10n.tr.format("reportsContentDelete")
                        textStyle: KitTheme.text.titleMedium
                        color: KitTheme.colors.error
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            screen.sheetOpen = false;
                            screen.controller.askDelete();
                        }
                    }
                }
            }
        }
    }

    // While a save or a delete runs: a dark layer that takes every tap.
    Rectangle {
        objectName: "modifierEditorProcessing"
        anchors.fill: parent
        visible: screen.controller.status === ModifierEditorController.Processing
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
