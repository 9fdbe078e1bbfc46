import QtQuick
import Velmar.UiKit

// A question raised through the dialog host (kit_confirm_dialog.h): its
// title, message, the confirming and the cancelling action in the order and
// emphasis of its look; a tap beside the card goes to the dialog, which
// decides what it means.
Rectangle {
    id: frame

    required property KitConfirmDialog dialog
    readonly property bool danger: frame.dialog.emphasis === KitConfirmDialog.Danger
    readonly property bool cancelFull: frame.dialog.emphasis === KitConfirmDialog.Cancel
    // Over a screen drawn dark, the dark card of that screen and light text.
    readonly property color cardColor: frame.dialog.overDark ? KitTheme.screenColors.darkCard : KitTheme.colors.surface
    readonly property color textColor: frame.dialog.overDark ? KitTheme.screenColors.onDarkGround
                                                             : KitTheme.colors.onSurface

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.tapBeside()
    }

    // One answer: the kit's filled or outlined button, or, for an answer
    // that destroys, a full face in the danger role beside an outlined one
    // of the same width. On a dark card an outlined answer is drawn light.
    component Answer: Item {
        id: answer
        property string text
        property bool full: false
        property var tapAction: null
        // An inline component sees none of the file's ids: the card hands
        // down its look and the width of half its row.
        property bool danger: false
        property bool darkCard: false
        property real halfWidth: 0
        readonly property bool ownFace: answer.danger || (answer.darkCard && !answer.full)
        readonly property color outline: answer.darkCard ? KitTheme.screenColors.onDarkGround
                                                       : KitTheme.screenColors.primary
        implicitWidth: answer.danger ? answer.halfWidth
                                     : (answer.full ? filled.implicitWidth : outlined.implicitWidth)
        implicitHeight: answer.danger ? 48 : (answer.full ? filled.implicitHeight : outlined.implicitHeight)
        visible: answer.text !== ""

        VelmarFilledButton {
            id: filled
            anchors.fill: parent
            visible: !answer.danger && answer.full
            text: answer.text
            tapAction: answer.tapAction
        }
        VelmarOutlinedButton {
            id: outlined
            anchors.fill: parent
            visible: !answer.ownFace && !answer.full
            text: answer.text
            tapAction: answer.tapAction
        }
        Rectangle {
            anchors.fill: parent
            visible: answer.ownFace
            radius: 8
            color: answer.full ? KitTheme.screenColors.danger : "transparent"
            border.width: answer.full ? 0 : 2
            border.color: answer.outline
            VelmarText {
                objectName: "answerText"
                anchors.centerIn: parent
                text: answer.text
                // Beside a filled kit button, in the size of the kit's own outlined one.
                textStyle: answer.danger ? KitTheme.text.titleSmall : outlined.style.textStyle
                color: answer.full ? KitTheme.screenColors.onAction : answer.outline
            }
            TapHandler {
                onTapped: {
                    const action = answer.tapAction
                    if (typeof action === "function") action()
                }
            }
        }
    }

    Rectangle {
        objectName: "kitConfirm"
        anchors.centerIn: parent
        // Wide enough for its answers in any language, within the window.
        width: Math.min(parent.width - 32,
                        Math.max(frame.dialog.cardWidth, frame.danger ? 0 : answers.implicitWidth + 32))
        height: content.implicitHeight + 32
        radius: 12
        color: frame.cardColor

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            VelmarText {
                objectName: "kitConfirmTitle"
                width: parent.width
                visible: frame.dialog.title !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.dialog.title
                textStyle: KitTheme.text.titleMedium
                color: frame.textColor
            }
            VelmarText {
                objectName: "kitConfirmMessage"
                width: parent.width
                visible: frame.dialog.message !== ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: frame.dialog.message
                color: frame.textColor
            }
            Row {
                id: answers
                anchors.horizontalCenter: parent.horizontalCenter
                width: frame.danger ? parent.width : implicitWidth
                spacing: 16
                layoutDirection: frame.dialog.cancelFirst ? Qt.RightToLeft : Qt.LeftToRight
                Answer {
                    objectName: "kitConfirmAccept"
                    text: frame.dialog.confirmText
                    full: !frame.cancelFull
                    danger: frame.danger
                    darkCard: frame.dialog.overDark
                    halfWidth: (answers.width - answers.spacing) / 2
                    tapAction: () => frame.dialog.confirm()
                }
                // Without a second action it is an alert whose one action answers.
                Answer {
                    objectName: "kitConfirmCancel"
                    text: frame.dialog.cancelText
                    full: frame.cancelFull
                    danger: frame.danger
                    darkCard: frame.dialog.overDark
                    halfWidth: (answers.width - answers.spacing) / 2
                    tapAction: () => frame.dialog.cancel()
                }
            }
        }
    }
}
