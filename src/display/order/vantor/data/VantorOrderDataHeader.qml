pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The head of the Vantor order panel (see vantor_order_header_controller.h):
// the way out, the table, the tab name, then the guests, the dining option
// and the waiter (stacked and centred on a tablet, in a row otherwise).
Column {
    id: header

    required property VantorOrderHeaderController controller

    objectName: "vantorOrderDataHeader"
    spacing: 6

    function reportWindow() {
        const win = header.Window.window;
        // The controller goes first when the page is taken down.
        if (win !== null && header.controller !== null)
            header.controller.setWindow(win.width, win.height);
    }
    Component.onCompleted: header.reportWindow()
    // A page made before it is placed in its window reports once it is.
    Window.onWindowChanged: header.reportWindow()
    Connections {
        target: header.Window.window
        function onWidthChanged() { header.reportWindow(); }
        function onHeightChanged() { header.reportWindow(); }
    }

    Item {
        width: header.width
        height: 44
        KitIcon {
            id: menuIcon
            objectName: "vantorHeaderLeave"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            size: 26
            name: "menu"
            color: KitTheme.screenColors.onDarkGround
            TapHandler { onTapped: header.controller.leave() }
        }
        Text {
            id: tableText
            objectName: "vantorHeaderTable"
            anchors { left: menuIcon.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, parent.width * 0.3)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: header.controller.tableName
            font.pixelSize: 16
            font.bold: true
            color: KitTheme.screenColors.onDarkGround
        }
        VantorOrderOptionsMenu {
            id: optionsSlot
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            options: header.controller.options as VantorOrderOptions
            headerController: header.controller
        }
        Item {
            id: nameSlot
            anchors { left: tableText.right; leftMargin: 8; right: optionsSlot.left; rightMargin: 8
                      verticalCenter: parent.verticalCenter }
            height: 35
            VantorOrderDataButton {
                objectName: "vantorTabNameButton"
                width: header.controller.tablet ? nameSlot.width : nameSlot.width / 2
                height: 35
                icon: "person"
                text: header.controller.clientName
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => header.controller.openTabName()
            }
        }
    }
    Rectangle { width: header.width; height: 1; color: KitTheme.screenColors.hairline }

    VantorOrderDataButton {
        objectName: "vantorGuestsButton"
        visible: header.controller.guestsShown
        x: header.controller.tablet ? (header.width - 150) / 2 : 8
        width: 150
        height: 35
        icon: "person"
        text: header.controller.guestsText
        textColor: KitTheme.screenColors.onDarkGround
        tapAction: () => header.controller.openGuests()
    }
    Flow {
        width: header.width - 16
        x: 8
        spacing: 6
        flow: header.controller.tablet ? Flow.TopToBottom : Flow.LeftToRight
        leftPadding: header.controller.tablet ? (width - 150) / 2 : 0
        VantorOrderDataButton {
            objectName: "vantorDiningButton"
            width: 150
            height: 35
            icon: "restaurant"
            text: header.controller.diningText
            textColor: KitTheme.screenColors.onDarkGround
            tapAction: () => header.controller.openDining()
        }
        Item {
            visible: !header.controller.tablet
            width: Math.max(0, parent.width - 300 - 12)
            height: 1
        }
        VantorOrderDataButton {
            objectName: "vantorWaiterButton"
            visible: header.controller.waiterShown
            width: 150
            height: 35
            icon: "person"
            text: header.controller.waiterName
            textColor: KitTheme.screenColors.onDarkGround
            tapAction: () => header.controller.openWaiter()
        }
    }
}
