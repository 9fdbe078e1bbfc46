pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Delivery

// The delivery board: three tabs of order cards, each with its stage
// buttons, print and open; the stage dialogs and the sort panel rise
// through the window's dialog host.
Rectangle {
    id: page

    required property DeliveryBoardController controller

    color: page.controller.dark ? KitTheme.screenColors.darkFrame : KitTheme.colors.surface
    // The Quenda edition draws the board dark: the page holds the kit's dark
    // theme while it shows, so its texts read on it.
    property bool holdsDark: false
    Component.onCompleted: {
        if (page.controller.dark) {
            KitTheme.holdDark();
            page.holdsDark = true;
        }
    }
    Component.onDestruction: {
        if (page.holdsDark)
            KitTheme.releaseDark();
    }

    component BoardButton: Rectangle {
        id: boardButton
        property string label
        property color accent: KitTheme.screenColors.muted
        property color frameColour: boardButton.accent
        signal tapped()
        height: 44
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: boardButton.frameColour
        Text {
            anchors.fill: parent
            anchors.margins: 4
            text: boardButton.label
            textFormat: Text.PlainText
            color: boardButton.accent
            font.pixelSize: 16
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
        }
        MouseArea { anchors.fill: parent; onClicked: boardButton.tapped() }
    }

    Rectangle {
        id: bar
        objectName: "deliveryBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground
        VelmarIconButton {
            id: menuButton
            objectName: "deliveryMenu"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: page.controller.leading === DeliveryBoardController.Back ? 0xE5C4 : 0xE900
            Accessible.name: page.controller.leading === DeliveryBoardController.Back
                             ? L10n.tr.format("deliverySortBack") : L10n.tr.format("kitAppBarMenu")
            tapAction: () => page.controller.leadingTapped()
        }
        Text {
            anchors { left: menuButton.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: L10n.tr.format("deliveryBoardTitle")
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            font.pixelSize: 22
            font.weight: Font.Medium
        }
        Row {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12
            BoardButton {
                objectName: "deliveryReset"
                visible: page.controller.canReset
                width: 140
                label: L10n.tr.format("deliveryBoardReset")
                accent: KitTheme.colors.onSurface
                onTapped: page.controller.resetSorting()
            }
            BoardButton {
                objectName: "deliverySort"
                width: 140
                label: L10n.tr.format("deliverySortSort")
                accent: KitTheme.colors.onSurface
                onTapped: page.controller.openSort()
            }
            Item {
                objectName: "deliveryClientsMenu"
                visible: page.controller.clientsMenu
                width: 44
                height: 44
                Accessible.name: L10n.tr.format("kitAppBarMenu")
                KitIcon {
                    anchors.centerIn: parent
                    size: 28
                    name: "more_vert"
                    color: KitTheme.colors.onSurface
                }
                TapHandler { onTapped: page.controller.openClients() }
            }
        }
    }

    Row {
        id: tabs
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 52
        Repeater {
            model: ["deliveryContentInProgress", "deliveryContentDone", "deliveryContentCanceled"]
            delegate: Rectangle {
                id: tabCell
                required property string modelData
                required property int index
                objectName: "deliveryTab" + index
                width: tabs.width / 3
                height: tabs.height
                color: "transparent"
                border.width: 1
                border.color: KitTheme.screenColors.hairline
                Text {
                    anchors.centerIn: parent
                    text: L10n.tr.format(tabCell.modelData)
                    textFormat: Text.PlainText
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 17
                    font.weight: Font.Medium
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 3
                    visible: page.controller.tab === tabCell.index
                    color: KitTheme.screenColors.primary
                }
                MouseArea { anchors.fill: parent; onClicked: page.controller.tab = tabCell.index }
            }
        }
    }

    Text {
        objectName: "deliveryNoData"
        anchors.centerIn: list
        visible: page.controller.status === DeliveryBoardController.NoData
        text: L10n.tr.format("deliveryHintsNoData")
        textFormat: Text.PlainText
        color: KitTheme.colors.onSurface
        font.pixelSize: 18
    }
    BusyIndicator {
        anchors.centerIn: list
        running: page.controller.status === DeliveryBoardController.Loading
        visible: running
    }

    ListView {
        id: list
        objectName: "deliveryCards"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom; margins: 12 }
        visible: page.controller.status === DeliveryBoardController.Ready
        clip: true
        spacing: 6
        model: page.controller.cards
        delegate: Rectangle {
            id: card
            required property int index
            required property string title
            required property string stageText
            required property color ground
            required property color accent
            required property color actionFrame
            required property color stageColour
            required property string total
            required property string orderNumber
            required property string paidText
            required property bool paid
            required property color paidColour
            required property string kindText
            required property string timeText
            required property string client
            required property string phone
            required property string address
            required property string sums
            required property string note
            required property var lineTexts
            required property var lineSums
            required property var buttonLabels
            required property var buttonColours

            width: list.width
            height: body.height + 40
            color: card.ground
            Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 3; color: card.accent }
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 3; color: card.accent }

            Column {
                id: body
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16; topMargin: 20 }
                spacing: 6

                component CardPair: Item {
                    id: pair
                    property string start
                    property string end
                    property color endColour: page.controller.ink
                    property int size: 16
                    width: body.width
                    height: Math.max(startText.implicitHeight, endText.implicitHeight)
                    Text {
                        id: startText
                        anchors.left: parent.left
                        width: parent.width * 0.6
                        text: pair.start
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: page.controller.ink
                        font.pixelSize: pair.size
                    }
                    Text {
                        id: endText
                        anchors.right: parent.right
                        width: parent.width * 0.4
                        horizontalAlignment: Text.AlignRight
                        text: pair.end
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: pair.endColour
                        font.pixelSize: pair.size
                    }
                }

                Item {
                    width: body.width
                    height: 28
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: parent.width * 0.4
                        text: card.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: page.controller.ink
                        font.pixelSize: 18
                        font.weight: Font.Medium
                    }
                    Text {
                        anchors.centerIn: parent
                        text: card.stageText
                        textFormat: Text.PlainText
                        color: card.stageColour
                        font.pixelSize: 18
                        font.weight: Font.Medium
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: card.total
                        textFormat: Text.PlainText
                        color: page.controller.ink
                        font.pixelSize: 18
                        font.weight: Font.Medium
                    }
                }
                CardPair {
                    start: card.orderNumber
                    end: card.paidText
                    endColour: card.paidColour
                }
                CardPair { start: card.kindText; end: card.timeText }
                CardPair { start: card.client; end: card.phone }
                Text {
                    visible: card.address.length > 0
                    width: body.width
                    text: card.address
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: page.controller.ink
                    font.pixelSize: 16
                }
                Text {
                    width: body.width
                    text: card.sums
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: page.controller.ink
                    font.pixelSize: 15
                }
                Text {
                    visible: card.note.length > 0
                    width: body.width
                    text: card.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: page.controller.ink
                    font.pixelSize: 15
                    font.italic: true
                }
                Column {
                    width: body.width
                    spacing: 4
                    Repeater {
                        model: card.lineTexts
                        delegate: Item {
                            id: lineRow
                            required property string modelData
                            required property int index
                            width: body.width
                            height: lineName.implicitHeight
                            Rectangle { width: 2; height: parent.height; color: card.accent }
                            Text {
                                id: lineName
                                anchors { left: parent.left; leftMargin: 10 }
                                width: page.width / 1.6
                                text: lineRow.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: page.controller.ink
                                font.pixelSize: 16
                            }
                            Text {
                                anchors { right: parent.right; rightMargin: 8 }
                                text: card.lineSums[lineRow.index] ?? ""
                                textFormat: Text.PlainText
                                color: page.controller.ink
                                font.pixelSize: 16
                            }
                        }
                    }
                }
                Row {
                    id: stageRow
                    objectName: "deliveryStageButtons"
                    width: body.width
                    spacing: 5
                    visible: card.buttonLabels.length > 0
                    Repeater {
                        model: card.buttonLabels
                        delegate: BoardButton {
                            required property string modelData
                            required property int index
                            objectName: "deliveryStage_" + card.index + "_" + index
                            width: (stageRow.width - 5 * (card.buttonLabels.length - 1)) / card.buttonLabels.length
                            label: modelData
                            accent: card.buttonColours[index] ?? KitTheme.screenColors.muted
                            onTapped: page.controller.pressButton(card.index, index)
                        }
                    }
                }
                Row {
                    id: cardActions
                    width: body.width
                    spacing: 5
                    BoardButton {
                        objectName: "deliveryPrint_" + card.index
                        width: (cardActions.width - 5) / 2
                        label: L10n.tr.format("deliveryButtonsPrint")
                        accent: page.controller.ink
                        frameColour: card.actionFrame
                        onTapped: page.controller.print(card.index)
                    }
                    BoardButton {
                        objectName: "deliveryOpen_" + card.index
                        width: (cardActions.width - 5) / 2
                        label: L10n.tr.format("deliveryButtonsOpen")
                        accent: page.controller.ink
                        frameColour: card.actionFrame
                        onTapped: page.controller.openOrder(card.index)
                    }
                }
            }
        }
    }

    // The error of the last failed action, on the red snack bar.
    Rectangle {
        objectName: "deliveryError"
        visible: page.controller.error.length > 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(parent.width - 48, errorText.implicitWidth + 48)
        height: errorText.implicitHeight + 24
        radius: 8
        color: KitTheme.screenColors.danger
        Text {
            id: errorText
            anchors.centerIn: parent
            width: parent.width - 48
            text: page.controller.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KitTheme.screenColors.onConfirm
            font.pixelSize: 16
        }
    }
}
