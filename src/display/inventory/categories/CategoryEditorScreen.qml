pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The category editor: the title bar with the way back and the menu eye,
// the name and parent fields, the button colour, the printers and taxes,
// the rows filed under the category and its modifier groups, the save at
// the bottom, and the processing layer over all of it while the machine
// loads or saves.
FocusScope {
    id: screen

    required property CategoryEditorController controller

    readonly property bool wide: screen.width >= 900
    readonly property real margin: screen.wide ? 24 : 16

    focus: true
    Keys.onEscapePressed: screen.controller.back()
    Keys.onBackPressed: screen.controller.back()

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.forceActiveFocus()
    }

    Rectangle {
        id: bar
        objectName: "categoryEditorBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer

        VelmarTextButton {
            id: backButton
            objectName: "categoryEditorBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            buttonHeight: 48
            text: "‹"
            tapAction: () => screen.controller.back()
        }
        VelmarText {
            objectName: "categoryEditorTitle"
            anchors { left: backButton.right; right: eye.left; margins: 8; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.tr.format(screen.controller.titleKey)
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        // An open eye while the category is shown in the menu, struck out otherwise.
        Item {
            id: eye
            objectName: "categoryEditorEye"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            Rectangle {
                anchors.centerIn: parent
                width: 28
                height: 16
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: KitTheme.colors.onSurface
            }
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: KitTheme.colors.onSurface
            }
            Rectangle {
                objectName: "categoryEditorEyeStrike"
                visible: !screen.controller.useInMenu
                anchors.centerIn: parent
                width: 34
                height: 2
                rotation: -40
                color: KitTheme.colors.onSurface
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.toggleUseInMenu()
            }
        }
    }

    Rectangle {
        id: banner
        objectName: "categoryEditorError"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        visible: screen.controller.status === CategoryEditorController.Failed && screen.controller.message !== ""
        height: visible ? bannerText.implicitHeight + 24 : 0
        color: KitTheme.colors.errorContainer
        VelmarText {
            id: bannerText
            anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: screen.controller.message
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onErrorContainer
        }
    }

    Flickable {
        id: scroller
        objectName: "categoryEditorBody"
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: saveBar.top }
        contentHeight: body.implicitHeight + 2 * screen.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: screen.margin
            y: screen.margin
            width: scroller.width - 2 * screen.margin
            spacing: 16

            Repeater {
                model: screen.controller.form.fields
                delegate: KitFormField {
                    required property FormField modelData
                    field: modelData
                    width: body.width
                }
            }

            // The button colour: its text and a swatch; a tap opens the colour editor.
            Column {
                spacing: 6
                width: body.width
                VelmarText {
                    text: L10n.tr.format("reportsContentColor")
                    textStyle: KitTheme.text.labelXSmallSemiBold
                    color: KitTheme.colors.onSurface
                }
                Rectangle {
                    objectName: "categoryEditorColour"
                    width: Math.min(body.width, 320)
                    height: 46
                    radius: 8
                    color: KitTheme.colors.surfaceContainer
                    border.width: 1
                    border.color: KitTheme.colors.outline
                    VelmarText {
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: screen.controller.colourText
                        textStyle: KitTheme.text.bodyLarge
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        width: 30
                        height: 30
                        radius: 8
                        color: screen.controller.hasColour ? screen.controller.colour : KitTheme.colors.outlineVariant
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.controller.chooseColour()
                    }
                }
            }

            VelmarText {
                text: L10n.tr.format("reportsContentPrinters")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Flow {
                width: body.width
                spacing: 24
                Repeater {
                    model: screen.controller.printers
                    delegate: VelmarSwitch {
                        required property int index
                        required property string name
                        required property bool on
                        objectName: "categoryEditorPrinter"
                        label: name
                        value: on
                        changeAction: next => screen.controller.setPrinter(index, next)
                    }
                }
                VelmarTextButton {
                    objectName: "categoryEditorRestorePrinters"
                    buttonHeight: 40
                    text: L10n.tr.format("reportsContentRestoreDefault")
                    tapAction: () => screen.controller.restoreDefaultPrinters()
                }
            }

            VelmarText {
                text: L10n.tr.format("reportsContentTaxes")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Flow {
                width: body.width
                spacing: 30
                Repeater {
                    model: screen.controller.taxes
                    delegate: CustomSwitchTileWithIconInside {
                        required property int index
                        required property string label
                        required property bool on
                        required property bool locked
                        objectName: "categoryEditorTax"
                        title: label
                        value: on
                        showCheck: locked
                        changeAction: locked ? null : (next => screen.controller.toggleTax(index))
                    }
                }
            }

            Rectangle {
                width: body.width
                height: 1
                color: KitTheme.colors.outlineVariant
            }

            // The rows filed under the category.
            Item {
                objectName: "categoryEditorItemsHeader"
                width: body.width
                height: 44
                VelmarText {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: L10n.tr.format("reportsContentItems") + ": " + screen.controller.childCount
                          + (screen.controller.itemsExpanded ? "  ▲" : "  ▼")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.toggleItems()
                }
            }
            Column {
                visible: screen.controller.itemsExpanded
                width: body.width
                spacing: 8
                VelmarOutlinedButton {
                    objectName: "categoryEditorAddItems"
                    width: body.width
                    buttonHeight: 44
                    text: L10n.tr.format("reportsContentAddItemsToCategory")
                    tapAction: () => screen.controller.addItems()
                }
                Repeater {
                    model: screen.controller.children
                    delegate: Item {
                        id: childRow
                        required property int index
                        required property string name
                        required property string price
                        required property color bar
                        objectName: "categoryEditorChild"
                        width: body.width
                        height: 56
                        Rectangle {
                            id: childBar
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            width: 5
                            height: 32
                            color: childRow.bar
                        }
                        VelmarText {
                            anchors { left: childBar.right; leftMargin: 12; right: childPrice.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            text: childRow.name
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                        VelmarText {
                            id: childPrice
                            anchors { right: childActions.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: childRow.price
                            textStyle: KitTheme.text.bodyMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        Row {
                            id: childActions
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            spacing: 4
                            VelmarTextButton {
                                buttonHeight: 36
                                text: "▲"
                                disabled: childRow.index === 0
                                tapAction: () => screen.controller.moveChild(childRow.index, childRow.index - 1)
                            }
                            VelmarTextButton {
                                objectName: "categoryEditorEditChild"
                                buttonHeight: 36
                                text: L10n.tr.format("reportsContentEditItem")
                                tapAction: () => screen.controller.editChild(childRow.index)
                            }
                            VelmarTextButton {
                                objectName: "categoryEditorRemoveChild"
                                buttonHeight: 36
                                text: L10n.tr.format("reportsContentDelete")
                                tapAction: () => screen.controller.removeChild(childRow.index)
                            }
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 1
                            color: KitTheme.colors.outlineVariant
                        }
                    }
                }
            }

            // The modifier groups linked to the category.
            Item {
                objectName: "categoryEditorGroupsHeader"
                width: body.width
                height: 44
                VelmarText {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: L10n.tr.format("reportsContentModifiers") + ": " + screen.controller.groupCount
                          + (screen.controller.modifiersExpanded ? "  ▲" : "  ▼")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.toggleModifiers()
                }
            }
            Column {
                visible: screen.controller.modifiersExpanded
                width: body.width
                spacing: 8
                VelmarOutlinedButton {
                    objectName: "categoryEditorAddGroups"
                    width: body.width
                    buttonHeight: 44
                    text: L10n.tr.format("reportsContentAddModifierGroupPlus")
                    tapAction: () => screen.controller.addGroups()
                }
                Repeater {
                    model: screen.controller.groups
                    delegate: Item {
                        id: groupRow
                        required property int index
                        required property string name
                        required property string price
                        required property string min
                        required property string max
                        width: body.width
                        height: 48
                        VelmarText {
                            anchors { left: parent.left; right: groupFigures.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: groupRow.name
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                        Row {
                            id: groupFigures
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            spacing: 16
                            VelmarText {
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: groupRow.price + "   " + groupRow.min + " / " + groupRow.max
                                textStyle: KitTheme.text.bodyMedium
                                color: KitTheme.colors.onSurfaceVariant
                            }
                            VelmarTextButton {
                                buttonHeight: 36
                                text: "▲"
                                disabled: groupRow.index === 0
                                tapAction: () => screen.controller.moveGroup(groupRow.index, groupRow.index - 1)
                            }
                            VelmarTextButton {
                                objectName: "categoryEditorRemoveGroup"
                                buttonHeight: 36
                                text: L10n.tr.format("reportsContentDelete")
                                tapAction: () => screen.controller.removeGroup(groupRow.index)
                            }
                        }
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
        VelmarFilledButton {
            objectName: "categoryEditorSave"
            anchors { right: parent.right; rightMargin: screen.margin; verticalCenter: parent.verticalCenter }
            visible: screen.controller.status !== CategoryEditorController.Processing
            buttonHeight: 48
            width: Math.max(implicitWidth, 160)
            text: L10n.tr.format("inventorySave")
            tapAction: () => screen.controller.save()
        }
    }

    // While the machine loads or saves, nothing under it takes a tap.
    Rectangle {
        objectName: "categoryEditorProcessing"
        anchors.fill: parent
        visible: screen.controller.status === CategoryEditorController.Processing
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
                color: KitTheme.colors.surface
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.primary
            }
        }
    }
}
