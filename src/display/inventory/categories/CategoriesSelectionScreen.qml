pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The category picker: "Add Category" with the way back, the search, the
// add tile, the head box over a box per category and Apply at the bottom.
Rectangle {
    id: screen

    required property CataloguePicker controller

    color: KitTheme.colors.surface

    InventoryTitleBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("reportsContentAddCategory")
        tapAction: () => screen.controller.back()
        glyphObjectName: "categoriesSelectionBack"
        titleObjectName: "categoriesSelectionTitle"
    }

    VelmarTextController { id: searchEntry }

    InventorySearchTextField {
        id: searchField
        objectName: "categoriesSelectionSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        controller: searchEntry
        changeAction: (text) => screen.controller.search(text)
        clearAction: () => {
            searchEntry.text = "";
            screen.controller.search("");
        }
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "categoriesSelectionAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("reportsContentAddCategory")
        tapAction: () => screen.controller.add()
    }

    BusyIndicator {
        objectName: "categoriesSelectionLoading"
        anchors.centerIn: parent
        visible: screen.controller.loading
        running: visible
    }

    Item {
        id: head
        visible: !screen.controller.loading
        anchors { left: parent.left; right: parent.right; top: addTile.bottom; margins: 12 }
        height: 48
        Row {
            anchors { fill: parent; leftMargin: 4 }
            spacing: 12
            VelmarCheckbox {
                objectName: "categoriesSelectionAll"
                anchors.verticalCenter: parent.verticalCenter
                shrinkWrap: true
                value: screen.controller.allTicked ? 1 : 0
                changeAction: (next) => screen.controller.setAllTicked(next === 1)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentCategoryName")
                font.pixelSize: 15
                font.bold: true
                color: KitTheme.colors.onSurface
            }
        }
    }

    ListView {
        objectName: "categoriesSelectionList"
        visible: !screen.controller.loading
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: apply.top; leftMargin: 12; rightMargin: 12; bottomMargin: 12 }
        clip: true
        model: screen.controller.rows
        delegate: Item {
            id: pickRow
            required property int index
            required property string name
            required property string picture
            required property bool ticked
            objectName: "categoriesSelectionRow" + pickRow.index
            width: ListView.view.width
            height: 56

            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.setTicked(pickRow.index, !pickRow.ticked)
            }
            Row {
                anchors { left: parent.left; right: parent.right; leftMargin: 4; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 12
                VelmarCheckbox {
                    anchors.verticalCenter: parent.verticalCenter
                    shrinkWrap: true
                    value: pickRow.ticked ? 1 : 0
                    changeAction: (next) => screen.controller.setTicked(pickRow.index, next === 1)
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: pickRow.picture !== "" ? 32 : 40
                    radius: 6
                    clip: true
                    color: KitTheme.screenColors.fieldFill
                    Image {
                        anchors.fill: parent
                        visible: pickRow.picture !== ""
                        source: pickRow.picture
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        cache: true
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: pickRow.width - 120
                    textFormat: Text.PlainText
                    text: pickRow.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: KitTheme.colors.onSurface
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.divider
            }
        }
    }

    CommonPrimaryButton {
        id: apply
        objectName: "categoriesSelectionApply"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        label: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
        pressAction: () => screen.controller.apply()
    }
}
