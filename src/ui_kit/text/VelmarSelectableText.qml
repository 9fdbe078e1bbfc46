import QtQuick
import Velmar.UiKit

// A text the user can select and copy: shown as a plain text, wrapped to
// `maximumLineCount` lines and cut with an ellipsis; a press and hold or a
// double click puts the whole text, selected, in a read-only editor in its
// place, until the editor loses the keyboard. The editor is made only then,
// so that the rows of a long list stay as light as plain texts.
Item {
    id: selectable

    // Forwarded as it stands: a long list that fills its rows anew makes no
    // copy of each text for the script heap to collect.
    property alias text: shown.text
    property velmarTextStyle textStyle: KitTheme.text.bodyMedium
    property color color: textStyle.color
    property int maximumLineCount: 2
    readonly property bool selecting: editor.active

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    function select() {
        editor.active = true;
    }

    VelmarText {
        id: shown
        objectName: "selectableTextShown"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        visible: !editor.active
        textStyle: selectable.textStyle
        color: selectable.color
        wrapMode: Text.Wrap
        maximumLineCount: selectable.maximumLineCount
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: !editor.active
        onPressAndHold: selectable.select()
        onDoubleClicked: selectable.select()
    }
    Loader {
        id: editor
        anchors.fill: parent
        active: false
        sourceComponent: TextEdit {
            objectName: "selectableTextEditor"
            clip: true
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            verticalAlignment: TextEdit.AlignVCenter
            text: selectable.text
            font: selectable.textStyle.font
            color: selectable.color
            selectionColor: KitTheme.colors.primary
            selectedTextColor: KitTheme.colors.onPrimary
            Component.onCompleted: {
                selectAll();
                forceActiveFocus();
            }
            onActiveFocusChanged: if (!activeFocus) editor.active = false
        }
    }
}
