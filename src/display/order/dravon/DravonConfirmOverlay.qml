pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The question before a register with an unsaved order is left: the
// question in bold, then "No" (blue outline) and "Yes" (red) side by side.
Rectangle {
    id: frame

    required property DravonConfirmDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    Rectangle {
        objectName: "dravonConfirm"
        anchors.centerIn: parent
        width: 300
        height: content.implicitHeight + 40
        radius: 8
        color: KitTheme.screenColors.paper

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 30
            Text {
                objectName: "dravonConfirmMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 16
                color: KitTheme.screenColors.onPaper
                text: frame.dialog.message
            }
            Row {
                id: answers
                width: parent.width
                spacing: 12
                Rectangle {
                    objectName: "dravonConfirmNo"
                    width: (answers.width - answers.spacing) / 2
                    height: 44
                    radius: 6
                    color: KitTheme.screenColors.paper
                    border { width: 2; color: KitTheme.screenColors.primary }
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.bold: true
                        color: KitTheme.screenColors.primary
                        text: L10n.tr.format("dravonNo")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: frame.dialog.no()
                    }
                }
                Rectangle {
                    objectName: "dravonConfirmYes"
                    width: (answers.width - answers.spacing) / 2
                    height: 44
                    radius: 6
                    color: KitTheme.screenColors.danger
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.bold: true
                        color: KitTheme.screenColors.onAction
                        text: L10n.tr.format("dravonYes")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: frame.dialog.yes()
                    }
                }
            }
        }
    }
}
