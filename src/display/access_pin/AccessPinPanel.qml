import QtQuick
import Velmar.UiKit
import Velmar.Display.AccessPin

// The access-PIN dialog: the rights asked for above the PIN pad. A refused
// PIN shows its reason under the pad; its Cancel key or a tap beside the
// panel dismisses it.
Rectangle {
    id: frame

    required property AccessPinPrompt dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    // The pad takes the keyboard while it shows, whatever had it before.
    onVisibleChanged: if (visible) form.forceActiveFocus()
    Component.onCompleted: if (visible) form.forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "accessPinPanel"
        anchors.centerIn: parent
        width: content.implicitWidth + 48
        height: content.implicitHeight + 48
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 16

            Text {
                objectName: "rightsLabel"
                width: form.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pointSize: 16
                font.weight: Font.Medium
                color: KitTheme.colors.onSurface
            }
            AccessPinForm {
                id: form
                objectName: "accessPinForm"
                title: frame.dialog.pinLabel
                showErrors: true
                cancellable: true
                failure: frame.dialog.error
                onSubmitted: pin => frame.dialog.submit(pin)
                onCancelled: frame.dialog.close()
            }
        }
    }
}
