pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderReady

// The order-ready board: the orders still being prepared and the orders
// ready to collect, side by side when wide, the ready ones on top when narrow.
Rectangle {
    id: screen

    required property OrderReadyController controller
    readonly property bool twoColumns: controller.twoColumns(width)

    color: KitTheme.colors.surface
    Component.onCompleted: controller.open()

    component Heading: Row {
        id: heading

        required property string title
        required property string asset
        required property color tint
        // What the row may take of its column: a narrow column shrinks the title.
        property real room: 400

        height: 48
        spacing: 20

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            asset: heading.asset
            size: 30
            color: heading.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, heading.room - 50)
            height: heading.height
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: heading.title
            color: heading.tint
            font.pixelSize: 32
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
        }
    }

    component Board: Item {
        id: board

        required property string title
        required property string asset
        required property color tint
        required property bool isReady
        required property var orders

        Heading {
            id: boardHeading
            anchors.horizontalCenter: parent.horizontalCenter
            title: board.title
            asset: board.asset
            tint: board.tint
            room: board.width - 40
        }
        CustomLoadingIndicator {
            objectName: "orderReadyHeadingLoading"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: boardHeading.verticalCenter }
            width: 24
            height: 24
            scale: 24 / 36
            visible: screen.controller.loading
        }
        GridView {
            id: grid
            objectName: board.isReady ? "orderReadyGridReady" : "orderReadyGridInProgress"
            anchors { left: parent.left; right: parent.right; top: boardHeading.bottom; bottom: parent.bottom; topMargin: 8 }
            clip: true
            cellWidth: width / 3
            cellHeight: (cellWidth - 12) / 1.25 + 12
            model: board.orders
            delegate: Item {
                id: cell

                required property string number
                required property string clientName
                required property bool hasClient
                required property bool kiosk

                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    objectName: "orderReadyTile"
                    anchors { fill: parent; rightMargin: 12; bottomMargin: 12 }
                    radius: 12
                    color: board.tint

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 16

                        Text {
                            width: parent.width
                            visible: cell.hasClient
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            text: cell.clientName
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: KitTheme.screenColors.onAction
                            font.pixelSize: 14
                            font.bold: true
                        }
                        Text {
                            objectName: "orderReadyNumber"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            text: cell.number
                            color: KitTheme.screenColors.onAction
                            font.pixelSize: 32
                            font.bold: true
                            // A narrow tile shrinks the number rather than hiding it.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                        }
                        Text {
                            objectName: "orderReadyKiosk"
                            width: parent.width
                            visible: cell.kiosk
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            // The same word in every language.
                            text: "Kiosk"
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                            color: KitTheme.screenColors.onAction
                            font.pixelSize: 14
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        KitIcon {
            objectName: "orderReadyLeading"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            name: screen.controller.leading === OrderReadyController.Menu ? "menu" : "arrow_back"
            size: 28
            color: KitTheme.colors.onSurface

            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: screen.controller.leave()
            }
        }
    }

    Board {
        id: inProgressBoard
        objectName: "orderReadyInProgress"
        x: 10
        y: screen.twoColumns ? bar.height : readyBoard.y + readyBoard.height + 10
        width: screen.twoColumns ? (screen.width - 30) / 2 : screen.width - 20
        height: screen.twoColumns ? screen.height - bar.height - 10 : (screen.height - bar.height - 20) / 2
        title: L10n.tr.format("orderReadyScreenContentInProgress")
        asset: "assets/images/icons/preparing_icon.svg"
        tint: screen.controller.preparingColour
        isReady: false
        orders: screen.controller.inProgress
    }
    Board {
        id: readyBoard
        objectName: "orderReadyReady"
        x: screen.twoColumns ? inProgressBoard.x + inProgressBoard.width + 10 : 10
        y: bar.height
        width: inProgressBoard.width
        height: inProgressBoard.height
        title: L10n.tr.format("orderReadyScreenContentDone")
        asset: "assets/images/icons/ready_icon.svg"
        tint: screen.controller.readyColour
        isReady: true
        orders: screen.controller.ready
    }
}
