import QtQuick
import Velmar.UiKit

// An iOS-style alert over a dimmed barrier: a title, a message or a content
// component, and a row of actions. An action is {text, isDefault,
// isDestructive, onPressed}; onPressed gets the dialog and closes it when it
// means to. close(value) ends the dialog with a value.
Item {
    id: dialog

    property string title
    property velmarTextStyle titleStyle: KitTheme.appTheme.textTheme.titleMedium
    property string message
    property velmarTextStyle messageStyle: KitTheme.appTheme.textTheme.bodyMedium
    property Component contentView: null
    property var actions: []
    property bool barrierDismissible: true
    property bool destroyOnClose: false
    property bool isOpen: true
    // The names its title and message go by, for hosts whose callers look
    // them up by names of their own.
    property string titleName: "alertTitle"
    property string messageName: "alertMessage"
    // The box and the text on it: light with dark text, unless the screen it
    // is raised over is drawn dark.
    property color boxColor: KitTheme.screenColors.sheet
    property color textColor: KitTheme.screenColors.onDialogCard
    // The screen the alert was raised over, which takes no tap while the
    // alert is up (KitTapCover); none for an alert drawn inside a dialog.
    property Item covers: null
    property var result
    readonly property QtObject contentItem: contentLoader.item
    signal closed(var result)
    // Every tap on the barrier, for hosts that decide themselves whether it
    // closes the dialog.
    signal barrierTapped()

    function close(value) {
        if (!isOpen)
            return;
        isOpen = false;
        result = value;
        visible = false;
        closed(value);
        if (destroyOnClose)
            destroy();
    }

    anchors.fill: parent
    z: 1000

    KitTapCover {
        target: dialog.covers
        page: true
        holding: dialog.visible && dialog.isOpen
    }

    Rectangle {
        objectName: "alertBarrier"
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
        MouseArea {
            anchors.fill: parent
            onClicked: {
                dialog.barrierTapped();
                if (dialog.barrierDismissible)
                    dialog.close(undefined);
            }
        }
    }
    Rectangle {
        objectName: "alertBox"
        anchors.centerIn: parent
        width: Math.max(270, contentLoader.implicitWidth + 32)
        height: column.implicitHeight
        radius: 14
        // Opaque: without the platform's blur a translucent box lets the lines
        // of the page behind show through faintly. The shade is what the
        // translucent one gave over the dimmed page.
        color: dialog.boxColor
        clip: true

        MouseArea { anchors.fill: parent }
        Column {
            id: column
            width: parent.width

            Item { width: 1; height: 19 }
            VelmarText {
                objectName: dialog.titleName
                x: 16
                width: parent.width - 32
                visible: dialog.title !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: dialog.titleStyle
                color: dialog.textColor
                text: dialog.title
            }
            Item { width: 1; height: dialog.title !== "" ? 8 : 0 }
            VelmarText {
                objectName: dialog.messageName
                x: 16
                width: parent.width - 32
                visible: dialog.message !== "" && !dialog.contentView
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: dialog.messageStyle
                color: dialog.textColor
                text: dialog.message
            }
            Loader {
                id: contentLoader
                x: 16
                width: parent.width - 32
                sourceComponent: dialog.contentView
            }
            Item { width: 1; height: 19 }
            Column {
                width: parent.width
                Repeater {
                    model: dialog.actions
                    delegate: Item {
                        id: action
                        required property var modelData
                        objectName: "alertAction"
                        width: parent ? parent.width : 0
                        height: 44
                        Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.sheetDivider }
                        Text {
                            objectName: "alertActionText"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.weight: action.modelData.isDefault ? Font.DemiBold : Font.Normal
                            color: action.modelData.isDestructive ? KitTheme.screenColors.destructive : KitTheme.screenColors.link
                            text: action.modelData.text
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (typeof action.modelData.onPressed === "function")
                                    action.modelData.onPressed(dialog);
                            }
                        }
                    }
                }
            }
        }
    }
}
