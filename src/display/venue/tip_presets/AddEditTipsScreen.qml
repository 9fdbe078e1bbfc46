pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The editor of one tip preset: the kit's editor page over its name and
// percent, titled with the preset's name or "Add Tips"; the way back asks
// first when something changed. While a write runs, a veil covers the page
// under its bar, so Cancel can stop waiting for the back office.
Rectangle {
    id: screen

    required property TipEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        id: page
        objectName: "tipsEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        title: screen.controller.title
    }

    Rectangle {
        objectName: "tipsEditorVeil"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: parent.top; topMargin: page.barHeight }
        visible: screen.controller.busy
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 16
            VelmarText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
                textStyle: KitTheme.text.headlineSmall
                color: KitTheme.colors.primary
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.primary
            }
        }
    }
}
