pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One past payment of a Dravon order: a check, the time over the date, a
// coin and the payment type's name; at the end the amount over its mark,
// both red when the row is voided. A thin line underneath; a tap runs
// `tapped`.
Item {
    id: row

    property string time
    property string date
    property string typeName
    property string amount
    property string mark
    property bool voided: false
    property real fontSize: 14

    signal tapped()

    objectName: "yorvPastPayment"
    implicitHeight: 56

    Row {
        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        spacing: 10
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "check_circle"
            size: row.fontSize + 6
            color: KitTheme.screenColors.positive
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "yorvPastPaymentTime"
                textFormat: Text.PlainText
                color: KitTheme.colors.onSurface
                font.pixelSize: row.fontSize
                text: row.time
            }
            Text {
                objectName: "yorvPastPaymentDate"
                textFormat: Text.PlainText
                color: KitTheme.colors.onSurfaceVariant
                font.pixelSize: row.fontSize - 2
                text: row.date
            }
        }
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "monetization_on"
            size: row.fontSize + 6
            color: KitTheme.colors.onSurfaceVariant
        }
        Text {
            objectName: "yorvPastPaymentType"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            font.pixelSize: row.fontSize
            text: row.typeName
        }
    }
    Column {
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        Text {
            objectName: "yorvPastPaymentAmount"
            anchors.right: parent.right
            textFormat: Text.PlainText
            color: row.voided ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
            font.pixelSize: row.fontSize
            text: row.amount
        }
        Text {
            objectName: "yorvPastPaymentMark"
            anchors.right: parent.right
            textFormat: Text.PlainText
            color: row.voided ? KitTheme.screenColors.danger : KitTheme.screenColors.muted
            font.pixelSize: row.fontSize - 2
            text: row.mark
        }
    }
    YorvCustomDivider {
        anchors.bottom: parent.bottom
        width: row.width
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
