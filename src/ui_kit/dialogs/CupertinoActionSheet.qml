import QtQuick
import Velmar.UiKit

// An iOS-style action sheet at the bottom of its area (a box of `height`
// when given): a title and one row per action, each {text, isDestructive,
// onPressed}; onPressed gets the sheet. With a `cancelText` a separate
// cancel button under the actions closes it with none, as does a tap
// outside.
Item {
    id: sheet

    property string title
    property var actions: []
    property real boxHeight: -1
    property bool destroyOnClose: false
    property string cancelText
    property bool isOpen: true
    property var result
    signal closed(var result)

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

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
        MouseArea {
            anchors.fill: parent
            onClicked: sheet.close(undefined)
        }
    }
    Item {
        id: box
        objectName: "actionSheetBox"
        width: Math.min(parent.width - 16, 500)
        height: sheet.boxHeight > 0 ? Math.min(sheet.boxHeight, parent.height) : parent.height
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }

        Rectangle {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                bottomMargin: sheet.cancelText !== "" ? 8 + 56 + 8 : 8
            }
            height: list.implicitHeight
            radius: 14
            // Opaque: without the platform's blur a translucent box lets the lines
            // of the page behind show through faintly. The shade is what the
            // translucent one gave over the dimmed page.
            color: KitTheme.screenColors.sheet
            clip: true
            MouseArea { anchors.fill: parent }
            Column {
                id: list
                width: parent.width
                Text {
                    objectName: "actionSheetTitle"
                    width: parent.width
                    height: sheet.title !== "" ? 44 : 0
                    visible: sheet.title !== ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: KitTheme.screenColors.sheetCaption
                    text: sheet.title
                }
                Repeater {
                    model: sheet.actions
                    delegate: Item {
                        id: action
                        required property var modelData
                        objectName: "sheetAction"
                        width: parent ? parent.width : 0
                        height: 56
                        Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.sheetDivider }
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            color: action.modelData.isDestructive ? KitTheme.screenColors.destructive : KitTheme.screenColors.link
                            text: action.modelData.text
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (typeof action.modelData.onPressed === "function")
                                    action.modelData.onPressed(sheet);
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "actionSheetCancel"
            visible: sheet.cancelText !== ""
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
            height: 56
            radius: 14
            color: KitTheme.screenColors.sheetFace
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.link
                text: sheet.cancelText
            }
            MouseArea {
                anchors.fill: parent
                onClicked: sheet.close(undefined)
            }
        }
    }
}
