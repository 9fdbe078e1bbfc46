pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The header's row: "Back", the menus and top categories (the selected one
// green; a menu entry with menus to offer opens their drop-down), and
// "Process payment" with the order kind and the table.
Item {
    id: picker

    required property QuendaAlbumOrderController controller
    property real scale1: 1

    Rectangle {
        id: backButton
        objectName: "quendaBack"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: 200 * picker.scale1
        height: 90 * picker.scale1
        radius: 6 * picker.scale1
        color: KitTheme.screenColors.quietAction
        Row {
            anchors.centerIn: parent
            spacing: 8 * picker.scale1
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_back"
                size: 36 * picker.scale1
                color: KitTheme.screenColors.onAction
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaOrderBack")
                color: KitTheme.screenColors.onAction
                font.pixelSize: 28 * picker.scale1
                font.weight: Font.DemiBold
            }
        }
        TapHandler { onTapped: picker.controller.back() }
    }

    ListView {
        id: topRow
        objectName: "quendaTopCategories"
        anchors { left: backButton.right; right: payButton.left; top: parent.top; bottom: parent.bottom
                  leftMargin: 10 * picker.scale1; rightMargin: 10 * picker.scale1 }
        orientation: ListView.Horizontal
        clip: true
        model: picker.controller.topCategories
        function shiftBy(distance) {
            const last = Math.max(topRow.originX, topRow.originX + topRow.contentWidth - topRow.width);
            topRow.contentX = Math.max(topRow.originX, Math.min(last, topRow.contentX + distance));
        }
        delegate: Item {
            id: entry
            required property int index
            required property string name
            required property bool dropDown
            required property bool selected
            width: Math.max(label.implicitWidth + 40 * picker.scale1, 160 * picker.scale1)
            height: topRow.height

            Text {
                id: label
                objectName: "quendaTopLabel"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, 360 * picker.scale1)
                textFormat: Text.PlainText
                text: entry.name + (entry.dropDown ? " \u25BE" : "")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 25 * picker.scale1
                font.bold: true
                color: entry.selected ? KitTheme.screenColors.confirm : KitTheme.screenColors.onDarkGround
            }
            Rectangle {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 1
                height: parent.height * 0.5
                color: KitTheme.screenColors.onDarkGround
                opacity: 0.4
            }
            TapHandler {
                onTapped: {
                    if (entry.dropDown) {
                        if (menus.opened) menus.close();
                        else menus.openBelow(entry);
                    } else {
                        picker.controller.tapTopCategory(entry.index);
                    }
                }
            }
        }
    }

    // More categories than the row holds: a chevron on each side with more
    // of them shows so and moves the row that way; a wheel turns it too.
    WheelHandler {
        target: null
        parent: topRow
        onWheel: event => topRow.shiftBy(-(event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x))
    }
    Repeater {
        model: [false, true]
        delegate: Rectangle {
            id: chevron
            required property bool modelData
            objectName: chevron.modelData ? "quendaTopMore" : "quendaTopBefore"
            visible: chevron.modelData ? !topRow.atXEnd : !topRow.atXBeginning
            anchors { verticalCenter: topRow.verticalCenter }
            x: chevron.modelData ? topRow.x + topRow.width - width : topRow.x
            width: 56 * picker.scale1
            height: topRow.height
            color: KitTheme.screenColors.darkFrame
            KitIcon {
                anchors.centerIn: parent
                name: chevron.modelData ? "keyboard_arrow_right" : "keyboard_arrow_left"
                size: 48 * picker.scale1
                color: KitTheme.screenColors.onDarkGround
            }
            TapHandler { onTapped: topRow.shiftBy((chevron.modelData ? 1 : -1) * topRow.width * 0.8) }
        }
    }

    KitModalPopup {
        id: menus
        objectName: "quendaMenuDropDown"
        padding: 0
        dim: false
        function openBelow(item) {
            const at = item.mapToItem(picker, 0, item.height);
            menus.x = at.x;
            menus.y = at.y;
            menus.open();
        }
        background: Rectangle { color: KitTheme.screenColors.darkMenu; radius: 4 }
        Column {
            Repeater {
                model: picker.controller.dropDownMenus
                delegate: Rectangle {
                    id: menuEntry
                    required property int index
                    required property string modelData
                    width: 320 * picker.scale1
                    height: 70 * picker.scale1
                    color: "transparent"
                    Text {
                        anchors { left: parent.left; leftMargin: 20 * picker.scale1; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: menuEntry.modelData
                        color: KitTheme.screenColors.onDarkGround
                        font.pixelSize: 24 * picker.scale1
                    }
                    TapHandler {
                        onTapped: {
                            menus.close();
                            picker.controller.pickMenu(menuEntry.index);
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: payButton
        objectName: "quendaProcessPayment"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 380 * picker.scale1
        height: 110 * picker.scale1
        radius: 6 * picker.scale1
        color: KitTheme.screenColors.confirm
        Row {
            anchors { left: parent.left; leftMargin: 16 * picker.scale1; verticalCenter: parent.verticalCenter }
            spacing: 14 * picker.scale1
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "credit_card"
                size: 56 * picker.scale1
                color: KitTheme.screenColors.onAction
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: [L10n.tr.format("quendaOrderProcessPayment"), picker.controller.orderKindText,
                            picker.controller.tableName]
                    delegate: Text {
                        required property int index
                        required property string modelData
                        width: payButton.width - 100 * picker.scale1
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData
                        color: KitTheme.screenColors.onAction
                        font.pixelSize: (index === 0 ? 26 : 20) * picker.scale1
                        font.weight: index === 0 ? Font.Bold : Font.Normal
                    }
                }
            }
        }
        TapHandler { onTapped: picker.controller.processPayment() }
    }
}
