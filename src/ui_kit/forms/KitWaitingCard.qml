import QtQuick
import Velmar.UiKit

// What an editor shows while a save waits for the back office's answer: a
// veil that holds every tap, and a card with the word that it waits and
// Cancel, which stops waiting; the form under it stays as typed.
Rectangle {
    id: card

    // Runs on Cancel.
    property var stopAction: null
    property alias textObjectName: waitingText.objectName
    property alias stopObjectName: stopButton.objectName

    anchors.fill: parent
    color: KitTheme.screenColors.scrimLight
    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.centerIn: parent
        width: waiting.width + 48
        height: waiting.height + 48
        radius: 12
        color: KitTheme.colors.surface
    }
    Column {
        id: waiting
        anchors.centerIn: parent
        width: Math.min(card.width - 80, 480)
        spacing: 16
        CustomLoadingIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            color: KitTheme.colors.primary
        }
        VelmarText {
            id: waitingText
            objectName: "waitingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.tr.format("formsWaitingCancel")
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
        }
        VelmarOutlinedButton {
            id: stopButton
            objectName: "stopWaiting"
            anchors.horizontalCenter: parent.horizontalCenter
            buttonHeight: 48
            width: 200
            text: L10n.tr.format("formsCancel")
            tapAction: () => KitFields.call(card.stopAction)
        }
    }
}
