import QtQuick
import Velmar.UiKit

// What a list page shows when loading failed: the message and, when the
// page can try again, a Reload button.
Item {
    id: error

    property string message
    property var reloadAction: null

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 16

        VelmarText {
            objectName: "errorMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, error.width > 0 ? error.width : implicitWidth)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: error.message
            textStyle: KitTheme.appTheme.textTheme.titleLarge
        }
        VelmarFilledButton {
            objectName: "errorReload"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: typeof error.reloadAction === "function"
            preset: 2
            text: L10n.tr.format("reloadButton")
            tapAction: () => KitFields.call(error.reloadAction)
        }
    }
}
