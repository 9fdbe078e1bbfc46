pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The tab-name dialog (see vantor_order_header_controller.h): the client's
// name and phone, the e-mail when the order's settings require one, then
// "Cancel" and "Set Tab Name", stacked on a phone.
Rectangle {
    id: frame

    required property VantorTabNameDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    z: 1000
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "vantorTabName"
        anchors.centerIn: parent
        width: Math.max(Math.min(frame.width - 32, 320), frame.width * 0.4)
        height: Math.min(frame.height - 32, body.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface
        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                width: parent.width
                spacing: 12
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.tr.format("vantorDataTabNameTitle")
                    font.pixelSize: 20
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                OrderClientFormField {
                    objectName: "vantorTabClientName"
                    width: parent.width
                    label: L10n.tr.format("vantorDataClientName")
                    changeAction: (text) => frame.dialog.setName(text)
                }
                OrderClientFormField {
                    objectName: "vantorTabPhone"
                    width: parent.width
                    label: L10n.tr.format("vantorDataPhoneNumber")
                    hint: frame.dialog.phoneHint
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    formatter: (old, start, end, text) => frame.dialog.shapePhone(text)
                    changeAction: (text) => frame.dialog.setPhone(text)
                }
                OrderClientFormField {
                    objectName: "vantorTabEmail"
                    visible: frame.dialog.emailRequired
                    width: parent.width
                    label: L10n.tr.format("vantorDataEmail")
                    required: true
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    changeAction: (text) => frame.dialog.setEmail(text)
                }
                Flow {
                    width: parent.width
                    spacing: 12
                    layoutDirection: frame.dialog.mobile ? Qt.LeftToRight : Qt.RightToLeft
                    VelmarFilledButton {
                        objectName: "vantorTabSave"
                        width: frame.dialog.mobile ? parent.width : 150
                        buttonHeight: 50
                        text: L10n.tr.format("vantorDataSetTabName")
                        tapAction: () => frame.dialog.save()
                    }
                    VelmarOutlinedButton {
                        objectName: "vantorTabCancel"
                        width: frame.dialog.mobile ? parent.width : 120
                        buttonHeight: 50
                        text: L10n.tr.format("vantorDataCancel")
                        tapAction: () => frame.dialog.close()
                    }
                }
            }
        }
    }
}
