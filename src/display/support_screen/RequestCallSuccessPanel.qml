import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// The confirmation of a call-back request.
Rectangle {
    id: frame

    required property RequestCallSuccessDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }
    Rectangle {
        objectName: "requestCallSuccessPanel"
        anchors.centerIn: parent
        width: Math.max(frame.width / 3, 320)
        height: Math.max(frame.height / 3, content.implicitHeight + skip.height + 48)
        radius: 8
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("supportRequestCall")
                font.pixelSize: KitTheme.text.titleLarge.pixelSize
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "requestCallSuccessText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("supportRequestCallMessage")
                color: KitTheme.colors.onSurface
            }
        }
        VelmarFilledButton {
            id: skip
            objectName: "requestCallSuccessSkip"
            preset: 0
            anchors { left: parent.left; bottom: parent.bottom; margins: 16 }
            text: L10n.tr.format("supportRequestCallSkip")
            tapAction: () => frame.dialog.close()
        }
    }
}
