pragma ComponentBehavior: Bound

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
    // While true, the editor stands in for the shown text.
    property bool selecting: false

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    function select() {
        selecting = true;
    }

    VelmarText {
        id: shown
        objectName: "selectableTextShown"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        visible: !selectable.selecting
        textStyle: selectable.textStyle
        color: selectable.color
        wrapMode: Text.Wrap
        maximumLineCount: selectable.maximumLineCount
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: !selectable.selecting
        onPressAndHold: selectable.select()
        onDoubleClicked: selectable.select()
    }
    // Made only while selecting, by a repeater of at most one: a loader
    // cannot make a component bound to this file.
    Repeater {
        model: selectable.selecting ? 1 : 0
        delegate: TextEdit {
            objectName: "selectableTextEditor"
            width: selectable.width
            height: selectable.height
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
            onActiveFocusChanged: if (!activeFocus) selectable.selecting = false
        }
    }
}
