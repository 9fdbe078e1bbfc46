pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// One card per split check: its number and total, what is paid and what is
// due; the active check highlighted, a paid one faded under a check mark.
Rectangle {
    id: panel

    required property SplitBySeatChecks checks
    // How many split checks there are; none hides the panel.
    readonly property int checkCount: panel.checks.count

    color: KitTheme.colors.surfaceContainerLow

    ListView {
        id: cards
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        model: panel.checks.cards
        delegate: Rectangle {
            id: card

            required property string label
            required property string totalText
            required property string paidText
            required property string dueText
            required property bool active
            required property bool done
            required property int index

            objectName: "seatCheck" + index
            width: ListView.view.width
            height: 112
            radius: 8
            color: KitTheme.colors.surfaceContainerLowest
            border.width: active ? 2 : 1
            border.color: active ? KitTheme.colors.primary : KitTheme.colors.outlineVariant

            Column {
                id: figures
                anchors { fill: parent; margins: 12 }
                spacing: 8
                opacity: card.done ? 0.4 : 1
                Repeater {
                    model: [[card.label, card.totalText],
                            [L10n.tr.format("checkoutScreensPaid"), card.paidText],
                            [L10n.tr.format("checkoutScreensAmountDue"), card.dueText]]
                    delegate: Item {
                        id: figure
                        required property var modelData
                        width: figures.width
                        height: 24
                        Text {
                            anchors.left: parent.left
                            textFormat: Text.PlainText
                            text: figure.modelData[0]
                            font.pixelSize: 15
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            text: figure.modelData[1]
                            font.pixelSize: 15
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
            }
            VelmarIcon {
                anchors.centerIn: parent
                visible: card.done
                codePoint: 0xE911
                size: 64
            }
            MouseArea {
                anchors.fill: parent
                onClicked: panel.checks.select(card.index)
            }
        }
    }
}
