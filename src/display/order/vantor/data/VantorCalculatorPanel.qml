pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor number pad (see vantor_calculator_dialog.h): the title and the
// close icon, the typed text, and four columns of keys.
Rectangle {
    id: frame

    required property VantorCalculatorDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    z: 1000
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "vantorCalculator"
        anchors.centerIn: parent
        width: Math.max(280, frame.width * 0.3) + 32
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.darkPanel
        Column {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12
            Item {
                width: parent.width
                height: 32
                Text {
                    anchors { left: parent.left; right: closeIcon.left; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: frame.dialog.title
                    font.pixelSize: frame.dialog.mobile ? 16 : 20
                    color: KitTheme.screenColors.onDarkGround
                }
                KitIcon {
                    id: closeIcon
                    objectName: "vantorCalculatorClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    size: 24
                    name: "close"
                    color: KitTheme.screenColors.onDarkGround
                    TapHandler { onTapped: frame.dialog.close() }
                }
            }
            Rectangle {
                width: parent.width
                height: 48
                radius: 6
                color: KitTheme.screenColors.darkCard
                Text {
                    objectName: "vantorCalculatorText"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideLeft
                    textFormat: Text.PlainText
                    text: frame.dialog.text
                    font.pixelSize: 20
                    color: KitTheme.screenColors.onDarkGround
                }
            }
            Grid {
                id: keys
                columns: 4
                width: parent.width
                readonly property real cell: keys.width / 4
                Repeater {
                    model: frame.dialog.keys
                    delegate: Item {
                        id: key
                        required property string modelData
                        readonly property bool done: key.modelData === "Done"
                        width: keys.cell
                        height: keys.cell / 1.2
                        Rectangle {
                            visible: key.modelData !== ""
                            objectName: "vantorCalculatorKey" + key.modelData
                            anchors { fill: parent; margins: 1 }
                            color: key.done ? KitTheme.screenColors.switchActive : KitTheme.screenColors.darkCard
                            Column {
                                anchors.centerIn: parent
                                KitIcon {
                                    visible: key.done
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    size: 18
                                    name: "login"
                                    color: KitTheme.screenColors.onDarkGround
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textFormat: Text.PlainText
                                    text: key.done ? L10n.tr.format("vantorDataDone") : key.modelData
                                    font.pixelSize: frame.dialog.mobile ? 16 : 22
                                    color: KitTheme.screenColors.onDarkGround
                                }
                            }
                            TapHandler { onTapped: frame.dialog.press(key.modelData) }
                        }
                    }
                }
            }
        }
    }
}
