pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// An editor raised over the window: its page in a centred panel, or in a
// sheet along the bottom of a narrow upright window. A tap beside it is the
// editor's cancel, which asks first when something changed.
Rectangle {
    id: frame

    required property FormEditorDialog dialog

    readonly property bool sheet: frame.height > frame.width && frame.width < 700

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        objectName: "editorDialogScrim"
        anchors.fill: parent
        onClicked: frame.dialog.editor.cancel()
    }

    Item {
        objectName: "editorDialogPanel"
        x: (frame.width - width) / 2
        y: frame.sheet ? frame.height - height : (frame.height - height) / 2
        width: frame.sheet ? frame.width : Math.min(frame.width - 64, 960)
        height: Math.min(frame.sheet ? Math.round(frame.height * 0.9) : frame.height - 64, editorPage.implicitHeight)
        clip: true

        KitEditorPage {
            id: editorPage
            anchors.fill: parent
            editor: frame.dialog.editor
        }
    }
}
