import QtQuick
import Velmar.UiKit

// One order card: the number over the order kind's badge, then the client
// and the total, the status with the employee and, for a closed order, its
// first payment's type.
Rectangle {
    id: card

    property string number
    property string kind
    property string client
    property string total
    property string status
    property string payment
    property bool selected: false

    signal tapped()

    implicitHeight: 84
    radius: 8
    color: card.selected ? KitTheme.screenColors.darkCardSelected : KitTheme.screenColors.darkCard
    border.color: card.selected ? "white" : "transparent"
    border.width: card.selected ? 1 : 0

    Rectangle {
        visible: card.selected
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 1 }
        width: 4
        radius: 2
        color: KitTheme.screenColors.switchActive
    }
    Column {
        id: left
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 108
        spacing: 6
        Text {
            objectName: "vantorCardNumber"
            textFormat: Text.PlainText
            text: card.number
            font.pixelSize: 16
            color: "white"
        }
        Rectangle {
            width: Math.min(left.width, kindText.implicitWidth + 12)
            height: 20
            radius: 4
            color: KitTheme.screenColors.badge
            Text {
                id: kindText
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: card.kind
                font.pixelSize: 12
                color: "white"
            }
        }
    }
    Rectangle {
        id: rule
        anchors { left: parent.left; leftMargin: 124; top: parent.top; bottom: parent.bottom; margins: 12 }
        width: 1
        color: "white"
    }
    Column {
        anchors { left: rule.right; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 10
        Item {
            width: parent.width
            height: 20
            Text {
                objectName: "vantorCardClient"
                anchors { left: parent.left; right: totalText.left; rightMargin: 8 }
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: card.client
                font.pixelSize: 15
                color: "white"
            }
            Text {
                id: totalText
                objectName: "vantorCardTotal"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: card.total
                font.pixelSize: 15
                color: "white"
            }
        }
        Item {
            width: parent.width
            height: 18
            Text {
                objectName: "vantorCardStatus"
                anchors { left: parent.left; right: paymentText.left; rightMargin: 8 }
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: card.status
                font.pixelSize: 13
                color: "white"
            }
            Text {
                id: paymentText
                objectName: "vantorCardPayment"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: card.payment
                font.pixelSize: 13
                color: "white"
            }
        }
    }
    TapHandler { onTapped: card.tapped() }
}
