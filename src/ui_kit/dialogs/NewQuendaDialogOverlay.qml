pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// The view of a NewQuendaDialog raised through the dialog host (see
// new_quenda_dialog.h for what it holds). Alert: the kit's iOS-style alert,
// an action per label. Card: a light grey card 360 wide with the title, the
// text and one full-width 42-high button per label. A tap beside either
// goes to the dialog, which closes when its barrier is dismissible.
Item {
    id: overlay

    required property NewQuendaDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    CupertinoAlertDialog {
        objectName: "quendaAlert"
        visible: overlay.dialog.isAlert
        title: overlay.dialog.title
        titleName: "quendaDialogTitle"
        messageName: "quendaDialogText"
        message: overlay.dialog.text
        // The dialog decides whether a tap beside it closes it.
        barrierDismissible: false
        onBarrierTapped: overlay.dialog.tapOutside()
        actions: {
            const labels = overlay.dialog.labels;
            const built = [];
            for (let i = 0; i < labels.length; ++i) {
                const index = i;
                built.push({text: labels[i], onPressed: () => overlay.dialog.trigger(index)});
            }
            return built;
        }
    }

    Rectangle {
        objectName: "quendaCardBarrier"
        anchors.fill: parent
        visible: !overlay.dialog.isAlert
        color: KitTheme.screenColors.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: overlay.dialog.tapOutside()
        }

        Rectangle {
            objectName: "quendaCard"
            anchors.centerIn: parent
            width: 360
            height: cardColumn.implicitHeight + 32
            radius: 12
            color: KitTheme.screenColors.dialogCard
            border.color: KitTheme.screenColors.captionShade

            MouseArea { anchors.fill: parent }

            Column {
                id: cardColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 12

                VelmarText {
                    objectName: "quendaDialogTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: KitTheme.text.titleMedium
                    font.bold: true
                    text: overlay.dialog.title
                }
                VelmarText {
                    objectName: "quendaDialogText"
                    width: parent.width
                    visible: overlay.dialog.hasText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: overlay.dialog.text
                }
                Repeater {
                    model: overlay.dialog.labels
                    delegate: Rectangle {
                        id: cardButton
                        required property string modelData
                        required property int index
                        objectName: "quendaCardButton"
                        width: cardColumn.width
                        height: 42
                        radius: 6
                        color: KitTheme.screenColors.dialogCardButton
                        VelmarText {
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 16)
                            elide: Text.ElideRight
                            textStyle: KitTheme.text.titleLarge
                            text: cardButton.modelData
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: overlay.dialog.trigger(cardButton.index)
                        }
                    }
                }
            }
        }
    }
}
