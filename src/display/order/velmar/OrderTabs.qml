pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The seat tab strip: the add-seat key (not for quick and to-go orders), the
// tabs with their amounts, and for quick and to-go orders the new-order key
// and the count of the other quick orders, whose tap opens their sheet; a
// long press on a tab removes its seat. In landscape the add-seat key leads
// the strip; in portrait it follows the tabs, before the quick-order keys
// and Save and Send.
Rectangle {
    id: strip

    required property OrderScreenController controller
    required property bool portrait

    height: 50
    color: KitTheme.colors.surface

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: KitTheme.screenColors.hairline
    }

    Rectangle {
        id: addSeat
        objectName: "orderAddSeat"
        visible: strip.controller.showAddSeat
        anchors {
            left: strip.portrait ? undefined : parent.left
            right: strip.portrait ? quick.left : undefined
            rightMargin: strip.portrait && quick.visible ? 8 : 0
            top: parent.top; bottom: parent.bottom; topMargin: 1; bottomMargin: 1
        }
        width: visible ? 43.2 : 0
        color: addTap.pressed ? KitTheme.screenColors.hairline : KitTheme.colors.surface
        border.width: 1
        border.color: KitTheme.screenColors.hairline

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: "+"
            font.pixelSize: 26
            color: KitTheme.colors.onSurface
        }
        TapHandler {
            id: addTap
            onTapped: strip.controller.addSeat()
        }
    }

    ListView {
        id: tabs
        objectName: "orderSeatTabs"
        anchors {
            left: strip.portrait ? parent.left : addSeat.right
            right: strip.portrait ? addSeat.left : quick.left
            top: parent.top; bottom: parent.bottom; topMargin: 1; bottomMargin: 1
        }
        orientation: ListView.Horizontal
        clip: true
        model: strip.controller.seatTabs
        currentIndex: strip.controller.currentTab
        delegate: Rectangle {
            id: tab

            required property int index
            required property string label
            required property string amount
            required property bool selected

            objectName: "orderSeatTab" + tab.index
            // A label longer than the tab ("TODOS LOS ASIENTOS") widens it.
            width: Math.max(86.4, Math.max(seatLabel.implicitWidth, seatAmount.implicitWidth) + 16)
            height: tabs.height
            color: KitTheme.colors.surface

            Rectangle {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 1
                color: KitTheme.screenColors.hairline
            }
            Column {
                anchors.centerIn: parent
                spacing: 2

                Text {
                    id: seatLabel
                    objectName: "orderSeatTabLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: tab.label
                    font.pixelSize: 12
                    color: KitTheme.colors.onSurfaceVariant
                }
                Text {
                    id: seatAmount
                    objectName: "orderSeatTabAmount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: tab.amount
                    font.pixelSize: 10
                    color: KitTheme.colors.onSurface
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 3
                visible: tab.selected
                color: KitTheme.screenColors.primary
            }
            TapHandler {
                onTapped: strip.controller.tapTab(tab.index)
                onLongPressed: strip.controller.removeSeatAt(tab.index)
            }
        }
    }

    Row {
        id: quick
        anchors { right: portraitKeys.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        width: strip.controller.showCreateNew ? implicitWidth : 0
        visible: strip.controller.showCreateNew

        Text {
            objectName: "orderCreateNew"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: strip.portrait ? "+" : L10n.tr.format("orderOrderScreenButtonsCreateNew")
            font.pixelSize: 15
            font.bold: true
            color: strip.controller.createNewEnabled ? KitTheme.screenColors.primary : KitTheme.screenColors.confirmDisabled
            TapHandler {
                enabled: strip.controller.createNewEnabled
                onTapped: strip.controller.createNewQuickOrder()
            }
        }
        Rectangle {
            objectName: "orderQuickOrderCount"
            visible: strip.controller.quickOrderCount > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 8
            color: KitTheme.screenColors.hairline

            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: String(strip.controller.quickOrderCount)
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
            TapHandler {
                onTapped: strip.controller.openQuickOrders()
            }
        }
    }

    // In portrait Save and Send sit beside the tabs, as the app bar has
    // no room for them.
    Row {
        id: portraitKeys
        anchors { right: parent.right; rightMargin: visible ? 4 : 0; verticalCenter: parent.verticalCenter }
        spacing: 4
        visible: strip.portrait
        width: visible ? implicitWidth : 0

        OrderActionKey {
            objectName: "orderPortraitSave"
            height: 40
            visible: strip.controller.saveShown
            enabled: strip.controller.saveEnabled
            glyph: "\u2713"
            label: L10n.tr.format("buttonSave")
            showLabel: false
            onTapped: strip.controller.save()
        }
        OrderActionKey {
            objectName: "orderPortraitSend"
            height: 40
            visible: strip.controller.sendShown
            enabled: strip.controller.sendEnabled
            glyph: "\u27A4"
            label: L10n.tr.format("kioskButtonsSend")
            showLabel: false
            onTapped: strip.controller.send()
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: KitTheme.screenColors.hairline
    }
}
