import QtQuick
import Velmar.UiKit

// The second edition's "PLEASE WAIT" box: a black 142 square, centred in
// its space, with the two words around a white spinner. No inputs.
Item {
    id: indicator

    implicitWidth: 142
    implicitHeight: 142

    Rectangle {
        objectName: "quendaIndicatorBox"
        anchors.centerIn: parent
        width: 142
        height: 142
        radius: 6
        color: KitTheme.screenColors.darkGround

        Column {
            anchors.centerIn: parent
            spacing: 14
            VelmarText {
                objectName: "quendaIndicatorPlease"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.screenColors.onDarkGround
                text: L10n.tr.format("kitQuendaPlease").toUpperCase()
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                color: KitTheme.screenColors.onDarkGround
                visible: indicator.visible
            }
            VelmarText {
                objectName: "quendaIndicatorWait"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.screenColors.onDarkGround
                text: L10n.tr.format("kitQuendaWait").toUpperCase()
            }
        }
    }
}
