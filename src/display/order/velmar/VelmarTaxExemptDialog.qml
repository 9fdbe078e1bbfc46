import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order's tax exemption: the calculator for its id, or, when the order
// has one, the question whether to edit or remove it. A tap beside it or the
// close key closes it with nothing done.
Rectangle {
    id: frame

    required property OrderTaxExemptDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderTaxExemptDialog"
        anchors.centerIn: parent
        width: frame.dialog.exists ? 360 : calculator.width + 32
        height: (frame.dialog.exists ? question.implicitHeight : calculator.implicitHeight) + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCalculator {
            id: calculator
            objectName: "orderTaxExemptCalculator"
            visible: !frame.dialog.exists
            anchors.centerIn: parent
            title: L10n.tr.format("orderActionsTaxExemptTitle")
            hint: L10n.tr.format("orderActionsTaxExemptHint")
            confirmAction: (text) => frame.dialog.enter(text)
        }

        Column {
            id: question
            visible: frame.dialog.exists
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 6

            Item {
                width: parent.width
                height: 36
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderActionsTaxExemptAddNote")
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                }
                VelmarIconButton {
                    objectName: "orderTaxExemptClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 48
                    height: 48
                    iconCodePoint: 0xE912
                    tapAction: () => frame.dialog.close()
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("orderActionsTaxExemptExists")
                font.pixelSize: 16
                font.weight: Font.Bold
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("orderActionsTaxExemptEditOrRemove")
                font.pixelSize: 15
                color: KitTheme.colors.onSurfaceVariant
            }
            Item { width: 1; height: 10 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                VelmarFilledButton {
                    objectName: "orderTaxExemptRemove"
                    buttonHeight: 44
                    text: L10n.tr.format("buttonRemove")
                    tapAction: () => frame.dialog.remove()
                }
                VelmarFilledButton {
                    objectName: "orderTaxExemptEdit"
                    buttonHeight: 44
                    text: L10n.tr.format("buttonEdit")
                    tapAction: () => frame.dialog.edit()
                }
            }
        }
    }
}
