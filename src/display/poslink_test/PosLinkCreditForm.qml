import QtQuick
import Velmar.UiKit

// A sale or refund form: the amount, a second text, and "NEXT". Every change
// of a field hands its whole text on; the fields start empty.
Item {
    id: form

    property string title
    property string secondLabel

    signal amountEdited(string text)
    signal secondEdited(string text)
    signal nextTapped()
    signal backTapped()

    // A tap outside the fields takes the focus, and the keyboard, away.
    MouseArea {
        anchors.fill: parent
        onClicked: form.forceActiveFocus()
    }
    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: form.title
        onBackClicked: form.backTapped()
    }
    Column {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        spacing: 16

        VelmarOutlinedTextField {
            objectName: "posLinkAmount"
            width: parent.width
            label: L10n.tr.format("poslinkTestAmount")
            controller: VelmarTextController {}
            changeAction: text => form.amountEdited(text)
            Component.onCompleted: input.inputMethodHints = Qt.ImhFormattedNumbersOnly
        }
        VelmarOutlinedTextField {
            objectName: "posLinkSecond"
            width: parent.width
            label: form.secondLabel
            controller: VelmarTextController {}
            changeAction: text => form.secondEdited(text)
            Component.onCompleted: input.inputMethodHints = Qt.ImhFormattedNumbersOnly
        }
        VelmarFilledButton {
            objectName: "posLinkNext"
            text: L10n.tr.format("poslinkTestNext")
            tapAction: () => form.nextTapped()
        }
    }
}
