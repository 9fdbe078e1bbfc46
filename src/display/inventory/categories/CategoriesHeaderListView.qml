pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories list: the head row over one card per category. A tap on a
// card's line opens or closes it (one open at a time) and shows the rows
// filed under it; a long press on a handle drags a card, or a row inside
// the open card, to another place. The row menu edits or deletes.
Item {
    id: view

    required property CategoryListViews views

    // The waiting face while the list loads.
    Column {
        objectName: "categoriesListProcessing"
        visible: view.views.loading
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: view.views.loading
        }
    }

    Item {
        id: head
        objectName: "categoriesListHead"
        visible: !view.views.loading
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        Text {
            objectName: "categoriesListHeadName"
            visible: view.views.showName
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentCategoryName")
            font.pixelSize: 15
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        Text {
            objectName: "categoriesListHeadItems"
            visible: view.views.showItems
            anchors { right: parent.right; rightMargin: 60 + 48; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentItems")
            font.pixelSize: 15
            font.bold: true
            color: KitTheme.colors.onSurface
        }
    }

    ListView {
        id: list
        objectName: "categoriesList"
        // The card a drag lifted, and the card it would land on.
        property int dragged: -1
        property int target: -1

        visible: !view.views.loading
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom }
        clip: true
        spacing: 8
        interactive: dragged < 0
        model: view.views.rows
        // A card may outlive the views it reads while the page closes: each read
        // of them allows for none.
        delegate: Item {
            id: card
            required property int index
            required property string name
            required property color colour
            required property string picture
            required property int itemCount
            required property bool expanded
            objectName: "categoryCard" + card.index
            width: ListView.view.width
            height: box.height

            Rectangle {
                id: box
                anchors { left: parent.left; right: parent.right; rightMargin: 48 }
                height: line.height + (card.expanded ? inner.height : 0)
                radius: 10
                border.width: 1
                border.color: KitTheme.screenColors.divider
                color: list.dragged === card.index || list.target === card.index ? KitTheme.screenColors.fieldFill
                                                                                 : KitTheme.colors.surface

                Item {
                    id: line
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 56
                    MouseArea {
                        objectName: "categoryCardLine" + card.index
                        anchors.fill: parent
                        onClicked: view.views.toggle(card.index)
                    }
                    Row {
                        anchors { left: parent.left; leftMargin: 8; right: menuButton.left; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Rectangle {
                            objectName: "categoryColourBar" + card.index
                            width: 5
                            height: 40
                            color: card.colour
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 24
                            name: card.expanded ? "keyboard_arrow_up" : "keyboard_arrow_down"
                            color: KitTheme.colors.onSurface
                        }
                        Rectangle {
                            visible: (view.views?.showImage ?? false)
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: card.picture !== "" ? 32 : 40
                            radius: 6
                            clip: true
                            color: KitTheme.screenColors.fieldFill
                            Image {
                                anchors.fill: parent
                                visible: card.picture !== ""
                                source: card.picture
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                cache: true
                            }
                        }
                        Text {
                            objectName: "categoryCardName" + card.index
                            visible: (view.views?.showName ?? false)
                            anchors.verticalCenter: parent.verticalCenter
                            width: line.width - 200 - (view.views?.showImage ? 50 : 0) - (view.views?.showItems ? 60 : 0)
                            textFormat: Text.PlainText
                            text: card.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                    }
                    Text {
                        objectName: "categoryCardCount" + card.index
                        visible: (view.views?.showItems ?? false)
                        anchors { right: menuButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: card.itemCount
                        font.pixelSize: 16
                        color: KitTheme.colors.onSurface
                    }
                    VelmarIconButton {
                        id: menuButton
                        objectName: "categoryCardMenu" + card.index
                        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                        label: VelmarText { text: "\u22EE"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                        tapAction: () => rowMenu.open()
                        KitMenu {
                            id: rowMenu
                            y: menuButton.height
                            MenuItem {
                                objectName: "categoryCardEdit"
                                height: 48
                                text: L10n.tr.format("reportsContentEditCategory")
                                onTriggered: view.views.edit(card.index)
                            }
                            MenuSeparator {}
                            MenuItem {
                                id: deleteEntry
                                objectName: "categoryCardDelete"
                                height: 48
                                text: L10n.tr.format("reportsContentDelete")
                                contentItem: Text {
                                    textFormat: Text.PlainText
                                    text: deleteEntry.text
                                    font: deleteEntry.font
                                    color: KitTheme.screenColors.danger
                                    verticalAlignment: Text.AlignVCenter
                                }
                                onTriggered: view.views.remove(card.index)
                            }
                        }
                    }
                }

                // The open card's rows; a long press on a row's handle moves it.
                Column {
                    id: inner
                    objectName: "categoryCardRows"
                    property int dragged: -1
                    property int target: -1
                    visible: card.expanded
                    anchors { left: parent.left; right: parent.right; top: line.bottom }
                    Repeater {
                        model: card.expanded && view.views ? view.views.children : null
                        delegate: Item {
                            id: child
                            required property int index
                            required property string name
                            required property string picture
                            required property string price
                            objectName: "categoryChild" + child.index
                            width: inner.width
                            height: 52
                            Rectangle {
                                anchors { left: parent.left; right: parent.right; top: parent.top }
                                height: 1
                                color: KitTheme.screenColors.divider
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.topMargin: 1
                                visible: inner.dragged === child.index || inner.target === child.index
                                color: KitTheme.screenColors.fieldFill
                            }
                            MouseArea {
                                objectName: "categoryChildLine" + child.index
                                anchors.fill: parent
                                onClicked: view.views.openItem(child.index)
                            }
                            Row {
                                anchors { left: parent.left; leftMargin: 40; right: childHandle.left; verticalCenter: parent.verticalCenter }
                                spacing: 10
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 40
                                    height: child.picture !== "" ? 32 : 40
                                    radius: 6
                                    clip: true
                                    color: KitTheme.screenColors.fieldFill
                                    Image {
                                        anchors.fill: parent
                                        visible: child.picture !== ""
                                        source: child.picture
                                        fillMode: Image.PreserveAspectCrop
                                        asynchronous: true
                                        cache: true
                                    }
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: child.width - 260
                                    textFormat: Text.PlainText
                                    text: child.name
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: 15
                                    color: KitTheme.colors.onSurface
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 100
                                    horizontalAlignment: Text.AlignRight
                                    textFormat: Text.PlainText
                                    text: child.price
                                    font.pixelSize: 15
                                    color: KitTheme.colors.onSurface
                                }
                            }
                            KitIcon {
                                id: childHandle
                                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                size: 24
                                name: "drag_handle"
                                color: KitTheme.screenColors.muted
                                MouseArea {
                                    objectName: "categoryChildHandle" + child.index
                                    anchors.fill: parent
                                    anchors.margins: -10
                                    pressAndHoldInterval: 500
                                    preventStealing: inner.dragged >= 0
                                    onPressAndHold: { inner.dragged = child.index; inner.target = child.index; }
                                    onPositionChanged: mouse => {
                                        if (inner.dragged < 0) return;
                                        const point = mapToItem(inner, mouse.x, mouse.y);
                                        const at = Math.floor(point.y / child.height);
                                        inner.target = Math.max(0, Math.min(at, view.views.children.count - 1));
                                    }
                                    onReleased: {
                                        const from = inner.dragged;
                                        const to = inner.target;
                                        inner.dragged = -1;
                                        inner.target = -1;
                                        // The new place counts the dragged row still in its old one.
                                        if (from >= 0 && to >= 0 && from !== to)
                                            view.views.reorderItems(from, to > from ? to + 1 : to);
                                    }
                                    onCanceled: { inner.dragged = -1; inner.target = -1; }
                                }
                            }
                        }
                    }
                }
            }

            // Beside the card, its drag handle.
            KitIcon {
                anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 16 }
                size: 24
                name: "drag_handle"
                color: KitTheme.screenColors.muted
                MouseArea {
                    objectName: "categoryCardHandle" + card.index
                    anchors.fill: parent
                    anchors.margins: -10
                    pressAndHoldInterval: 500
                    preventStealing: list.dragged >= 0
                    onPressAndHold: { list.dragged = card.index; list.target = card.index; }
                    onPositionChanged: mouse => {
                        if (list.dragged < 0) return;
                        const point = mapToItem(list.contentItem, mouse.x, mouse.y);
                        const at = list.indexAt(10, point.y);
                        if (at >= 0) list.target = at;
                    }
                    onReleased: {
                        const from = list.dragged;
                        const to = list.target;
                        list.dragged = -1;
                        list.target = -1;
                        if (from >= 0 && to >= 0 && from !== to)
                            view.views.reorder(from, to > from ? to + 1 : to);
                    }
                    onCanceled: { list.dragged = -1; list.target = -1; }
                }
            }
        }
    }
}
