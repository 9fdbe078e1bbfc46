pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The category editor: the house's editor page over the name, the parent
// and the button colour, with the menu eye in the bar; under the fields the
// pictures, the printers and taxes, the rows filed under the category and
// its modifier groups. While the machine loads the category's lists a layer
// holds every tap.
Rectangle {
    id: screen

    required property CategoryEditorController controller

    // The name as typed, which the child rows show as their category.
    readonly property FormField nameField: screen.controller.editor.form.field("name")
    readonly property string categoryName: screen.nameField !== null ? screen.nameField.text.trim() : ""

    // The reorderable lists' entries: their rows' positions.
    function positions(count) {
        const all = [];
        for (let i = 0; i < count; ++i) all.push(i);
        return all;
    }

    color: KitTheme.colors.surface

    KitEditorPage {
        id: page
        objectName: "categoryEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        barActions: [
            VelmarIconButton {
                objectName: "categoryEditorUseInMenu"
                width: 48
                height: 48
                // Open while the category shows in the menu, struck out while not.
                iconCodePoint: screen.controller.useInMenu ? 0xE906 : 0xE905
                tapAction: () => screen.controller.toggleUseInMenu()
            }
        ]

        ImagePickerCarouselWidget {
            objectName: "categoryEditorPictures"
            width: page.sectionWidth
            images: screen.controller.images
            mainIndex: screen.controller.mainImageIndex
            fileAction: file => screen.controller.pickPicture(file)
            mainChangedAction: index => screen.controller.chooseMainPicture(index)
            deleteAction: index => screen.controller.removePicture(index)
        }
        VelmarText {
            objectName: "categoryEditorPictureRefusal"
            visible: screen.controller.pictureRefusal !== ""
            width: page.sectionWidth
            wrapMode: Text.Wrap
            text: screen.controller.pictureRefusal
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.error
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
            width: page.sectionWidth
            spacing: 30
            Repeater {
                model: screen.controller.printers
                delegate: CustomSwitchTileWithIconInside {
                    required property int index
                    required property string label
                    required property bool on
                    objectName: "categoryEditorPrinter"
                    maximumWidth: page.sectionWidth
                    title: label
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
            width: page.sectionWidth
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
            width: page.sectionWidth
            height: 1
            color: KitTheme.colors.outlineVariant
        }

        // The rows filed under the category.
        Item {
            objectName: "categoryEditorItemsHeader"
            width: page.sectionWidth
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
            width: page.sectionWidth
            spacing: 8
            VelmarOutlinedButton {
                objectName: "categoryEditorAddItems"
                width: page.sectionWidth
                buttonHeight: 44
                text: L10n.tr.format("reportsContentAddItemsToCategory")
                tapAction: () => screen.controller.addItems()
            }
            // A long press lifts a row; dropped on another it moves there.
            CustomDraggableListView {
                objectName: "categoryEditorChildren"
                width: page.sectionWidth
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
                    width: page.sectionWidth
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
                        width: Math.min(160, page.sectionWidth / 5)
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
            width: page.sectionWidth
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
            width: page.sectionWidth
            spacing: 8
            VelmarOutlinedButton {
                objectName: "categoryEditorAddGroups"
                width: page.sectionWidth
                buttonHeight: 44
                text: L10n.tr.format("reportsContentAddModifierGroupPlus")
                tapAction: () => screen.controller.addGroups()
            }
            ModifierColumnsRow {
                width: page.sectionWidth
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
                width: page.sectionWidth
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
                    width: page.sectionWidth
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

    // While the machine loads the category's lists, nothing under it takes a tap.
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
