pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

    // The name as typed, which the child rows show as their category.
    readonly property FormField nameField: screen.controller.form.field("name")
    readonly property string categoryName: screen.nameField !== null ? screen.nameField.text.trim() : ""

    // The reorderable lists' entries: their rows' positions.
    function positions(count) {
        const all = [];
        for (let i = 0; i < count; ++i) all.push(i);
        return all;
    }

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

    // Over the foot of the fields, above Save, so no field moves under the
    // operator's finger when it comes or goes; the fields scroll clear of
    // it, and the room it took stays under them.
    KitFormBanner {
        id: banner
        objectName: "categoryEditorError"
        anchors { left: parent.left; right: parent.right; bottom: saveBar.top }
        text: screen.controller.status === CategoryEditorController.Failed ? screen.controller.message : ""
        notice: screen.controller.notice
        margin: screen.margin
    }

    Flickable {
        id: scroller
        objectName: "categoryEditorBody"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: saveBar.top }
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

            ImagePickerCarouselWidget {
                objectName: "categoryEditorPictures"
                width: body.width
                images: screen.controller.images
                mainIndex: screen.controller.mainImageIndex
                fileAction: file => screen.controller.pickPicture(file)
                mainChangedAction: index => screen.controller.chooseMainPicture(index)
                deleteAction: index => screen.controller.removePicture(index)
            }
            VelmarText {
                objectName: "categoryEditorPictureRefusal"
                visible: screen.controller.pictureRefusal !== ""
                width: body.width
                wrapMode: Text.Wrap
                text: screen.controller.pictureRefusal
                textStyle: KitTheme.text.bodyMedium
                color: KitTheme.colors.error
            }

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
            // Each switch with its printer's name right after it, as the
            // taxes under them.
            Flow {
                objectName: "categoryEditorPrinters"
                width: body.width
                spacing: 30
                Repeater {
                    model: screen.controller.printers
                    delegate: CustomSwitchTileWithIconInside {
                        required property int index
                        required property string name
                        required property bool on
                        objectName: "categoryEditorPrinter"
                        maximumWidth: body.width
                        title: name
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
                // A long press lifts a row; dropped on another it moves there.
                CustomDraggableListView {
                    objectName: "categoryEditorChildren"
                    width: body.width
                    entries: screen.positions(screen.controller.childCount)
                    reorderAction: (from, onto) => screen.controller.dropChild(from, onto)
                    rowDelegate: Item {
                        id: childRow
                        required property var modelData
                        required property int index
                        readonly property int position: childRow.index
                        readonly property var shown: screen.controller.childCount >= 0 && childRow.position >= 0
                                                     ? screen.controller.children.get(childRow.position) : ({})
                        objectName: "categoryEditorChild" + childRow.position
                        width: body.width
                        height: 56
                        Rectangle {
                            id: childBar
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            width: 5
                            height: 32
                            color: childRow.shown.bar !== undefined ? childRow.shown.bar : KitTheme.screenColors.catalogueStrip
                        }
                        Item {
                            id: childPicture
                            anchors { left: childBar.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                            width: 40
                            height: 40
                            Image {
                                anchors.fill: parent
                                visible: status === Image.Ready
                                source: childRow.shown.picture !== undefined ? childRow.shown.picture : ""
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                cache: true
                            }
                        }
                        VelmarText {
                            anchors { left: childPicture.right; leftMargin: 12; right: childCategory.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            text: childRow.shown.name !== undefined ? childRow.shown.name : ""
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                        VelmarText {
                            id: childCategory
                            anchors { right: childPrice.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            width: Math.min(160, body.width / 5)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: screen.categoryName
                            textStyle: KitTheme.text.bodyMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        VelmarText {
                            id: childPrice
                            anchors { right: childMenu.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: childRow.shown.price !== undefined ? childRow.shown.price : ""
                            textStyle: KitTheme.text.bodyMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        Item {
                            id: childMenu
                            anchors { right: childHandle.left; verticalCenter: parent.verticalCenter }
                            width: 44
                            height: 44
                            KitIcon {
                                anchors.centerIn: parent
                                name: "more_vert"
                                size: 24
                                color: KitTheme.colors.onSurface
                            }
                            MouseArea {
                                objectName: "categoryEditorChildMenu"
                                anchors.fill: parent
                                onClicked: childEntries.open()
                            }
                            KitMenu {
                                id: childEntries
                                y: childMenu.height
                                MenuItem {
                                    objectName: "categoryEditorEditChild"
                                    text: L10n.tr.format("reportsContentEditItem")
                                    onTriggered: screen.controller.editChild(childRow.position)
                                }
                                MenuSeparator {}
                                MenuItem {
                                    id: removeChildEntry
                                    objectName: "categoryEditorRemoveChild"
                                    text: L10n.tr.format("reportsContentDelete")
                                    contentItem: Text {
                                        textFormat: Text.PlainText
                                        text: removeChildEntry.text
                                        font: removeChildEntry.font
                                        color: KitTheme.colors.error
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    onTriggered: screen.controller.removeChild(childRow.position)
                                }
                            }
                        }
                        Item {
                            id: childHandle
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 28
                            height: 44
                            KitIcon {
                                anchors.centerIn: parent
                                name: "drag_handle"
                                size: 22
                                color: KitTheme.colors.onSurfaceVariant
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
                ModifierColumnsRow {
                    width: body.width
                    heading: true
                    menuColumn: 44
                    nameText: L10n.tr.format("reportsContentGroupName")
                    priceText: L10n.tr.format("reportsContentPrice")
                    minText: L10n.tr.format("reportsContentMin")
                    maxText: L10n.tr.format("reportsContentMax")
                }
                // A long press lifts a group; dropped on another it takes that place.
                CustomDraggableListView {
                    objectName: "categoryEditorGroups"
                    width: body.width
                    entries: screen.positions(screen.controller.groupCount)
                    reorderAction: (from, onto) => screen.controller.moveGroup(from, onto)
                    rowDelegate: ModifierColumnsRow {
                        id: groupRow
                        required property var modelData
                        required property int index
                        readonly property int position: groupRow.index
                        readonly property var shown: screen.controller.groupCount >= 0 && groupRow.position >= 0
                                                     ? screen.controller.groups.get(groupRow.position) : ({})
                        objectName: "categoryEditorGroup" + groupRow.position
                        width: body.width
                        nameText: groupRow.shown.name !== undefined ? groupRow.shown.name : ""
                        priceText: groupRow.shown.price !== undefined ? groupRow.shown.price : ""
                        minText: groupRow.shown.min !== undefined ? groupRow.shown.min : ""
                        maxText: groupRow.shown.max !== undefined ? groupRow.shown.max : ""
                        editAction: () => screen.controller.editGroup(groupRow.position)
                        copyAction: () => screen.controller.copyGroup(groupRow.position)
                        deleteAction: () => screen.controller.removeGroup(groupRow.position)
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

    // While the machine loads or saves, nothing under it takes a tap. While
    // a save waits for the back office the page says so, and Cancel stops
    // waiting; the category stays as it was edited.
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
            visible: !screen.controller.waiting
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
        KitWaitingCard {
            visible: screen.controller.waiting
            color: "transparent"
            textObjectName: "categoryEditorWaitingText"
            stopObjectName: "categoryEditorStopWaiting"
            stopAction: () => screen.controller.stopWaiting()
        }
    }
}
