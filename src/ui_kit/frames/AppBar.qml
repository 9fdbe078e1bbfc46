import QtQuick
import Velmar.UiKit

// The bar at the top of a screen: a centred title and, when the screen can
// go back, a back button at the start.
Rectangle {
    id: bar

    property string title
    property bool backVisible: true

    signal backClicked()

    implicitHeight: 56
    color: KitTheme.screenColors.sheet

    Rectangle {
        objectName: "appBarBack"
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        width: backLabel.implicitWidth + 32
        height: 40
        radius: 6
        color: backArea.pressed ? KitTheme.screenColors.sheetButtonPressed : KitTheme.screenColors.sheetButton
        visible: bar.backVisible

        Text {
            id: backLabel
            objectName: "appBarBackLabel"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("dialogButtonBack")
            font.pixelSize: 18
        }
        MouseArea {
            id: backArea
            anchors.fill: parent
            onClicked: bar.backClicked()
        }
    }

    Text {
        objectName: "appBarTitle"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: bar.title
        font.pixelSize: 20
        font.bold: true
    }
}
