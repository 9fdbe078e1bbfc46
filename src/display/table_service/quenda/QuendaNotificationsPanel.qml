pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The notifications dialog, full screen: the back control and the tabs, the
// selected tab's header band, and its list (the progress circle until the
// lists are read). Its controls take their own presses (mouse areas): a tap
// that closes the dialog, or raises another over it, never reaches the page
// under it.
Rectangle {
    id: frame

    required property QuendaNotificationsDialog dialog
    readonly property bool printouts: frame.dialog.tab === 2

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: frame.dialog.open
    color: "white"
    objectName: "quendaNotifications"

    MouseArea {
        anchors.fill: parent
    }

    Row {
        id: tabRow
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        spacing: 2

        readonly property real backWidth: frame.dialog.backArrowOnly(frame.width) ? 56 : 120
        readonly property int shares: {
            let total = 0;
            for (let i = 0; i < tabRepeater.count; ++i)
                total += tabRepeater.itemAt(i) ? tabRepeater.itemAt(i).share : 1;
            return Math.max(1, total);
        }

        Item {
            width: tabRow.backWidth
            height: parent.height
            Text {
                objectName: "notificationsBack"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: frame.dialog.backArrowOnly(frame.width) ? "\u2190"
                                                              : "\u2190 " + L10n.tr.format("dialogButtonBack")
                font.pixelSize: 24
                color: "black"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: frame.dialog.close()
            }
        }
        Repeater {
            id: tabRepeater
            model: frame.dialog.tabs
            delegate: Rectangle {
                id: tab

                required property int index
                required property string caption
                required property color colour
                required property int share
                required property bool selected

                objectName: "notificationsTab" + tab.index
                width: (tabRow.width - tabRow.backWidth - 2 * tabRepeater.count) * tab.share / tabRow.shares
                height: tabRow.height
                radius: 10
                color: tab.colour

                Text {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: tab.caption
                    color: "white"
                    font.pixelSize: 21
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.dialog.selectTab(tab.index)
                }
            }
        }
    }

    Rectangle {
        id: header
        objectName: "notificationsHeader"
        anchors { left: parent.left; right: parent.right; top: tabRow.bottom }
        height: 56
        color: frame.dialog.colour

        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("accessTypesTitle")
            color: "white"
            font.pixelSize: 20
        }
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 16

            Text {
                objectName: "notificationsRemoveAll"
                visible: frame.printouts
                textFormat: Text.PlainText
                text: "\u26A0 " + L10n.tr.format("tableServiceQuendaRemoveAll")
                color: "white"
                font.pixelSize: 18
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.dialog.removeAll()
                }
            }
            Row {
                objectName: "notificationsClear"
                visible: !frame.printouts
                spacing: 4
                // The kit's bin: no text font of the terminal holds one.
                VelmarIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xE902
                    size: 20
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("buttonClear")
                    color: "white"
                    font.pixelSize: 18
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.dialog.clear()
                }
            }
            Text {
                objectName: "notificationsSort"
                textFormat: Text.PlainText
                text: (frame.dialog.sortArrowUp ? "\u2191 " : "\u2193 ") + L10n.tr.format("tableServiceQuendaTime")
                color: "white"
                font.pixelSize: 18
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.dialog.sort()
                }
            }
        }
    }

    VelmarCircularLoadingIndicator {
        anchors.centerIn: list
        visible: frame.dialog.loading
    }
    Text {
        objectName: "notificationsEmpty"
        anchors.centerIn: list
        visible: !frame.dialog.loading && frame.dialog.empty
        textFormat: Text.PlainText
        text: L10n.tr.format("tableServiceQuendaNoNotifications")
        color: "grey"
        font.pixelSize: 18
    }
    ListView {
        id: list
        objectName: "notificationsList"
        visible: !frame.dialog.loading
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        model: frame.dialog.rows
        delegate: Item {
            id: row

            required property int index
            required property string title
            required property string message
            required property string order
            required property string time
            required property var lines

            readonly property bool timeBeside: !frame.printouts || frame.dialog.printoutTimeBeside(frame.width)

            objectName: "notificationRow" + row.index
            width: list.width
            height: body.implicitHeight + (row.timeBeside ? 0 : 28) + 20

            Column {
                id: body
                anchors { left: parent.left; leftMargin: 16; top: parent.top; topMargin: 10 }
                width: parent.width / 2
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.title
                    color: KitTheme.screenColors.info
                    font.pixelSize: 20
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.message
                    color: "grey"
                    font.pixelSize: 16
                }
                Repeater {
                    model: row.lines
                    delegate: Text {
                        required property string modelData
                        textFormat: Text.PlainText
                        text: modelData
                        color: "grey"
                        font.pixelSize: 14
                    }
                }
            }
            Row {
                anchors { right: parent.right; rightMargin: 16; top: parent.top; topMargin: 10 }
                spacing: 24
                Text {
                    visible: row.order !== ""
                    textFormat: Text.PlainText
                    text: row.order
                    color: KitTheme.screenColors.info
                    font.pixelSize: 20
                }
                Text {
                    objectName: "notificationTimeBeside" + row.index
                    visible: row.timeBeside
                    textFormat: Text.PlainText
                    text: row.time
                    font.pixelSize: 16
                }
                Row {
                    visible: frame.printouts
                    spacing: 12
                    Repeater {
                        model: [L10n.tr.format("buttonRemove"), L10n.tr.format("orderListButtonsReprint"),
                                L10n.tr.format("tableServiceQuendaStop"), L10n.tr.format("tableServiceQuendaView")]
                        delegate: Text {
                            id: option
                            required property int index
                            required property string modelData
                            textFormat: Text.PlainText
                            text: option.modelData
                            color: KitTheme.screenColors.failure
                            font.pixelSize: 16
                            MouseArea {
                                anchors.fill: parent
                                onClicked: frame.dialog.printout(row.index, option.index)
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "notificationTimeBelow" + row.index
                visible: !row.timeBeside
                anchors { left: parent.left; leftMargin: 16; bottom: parent.bottom; bottomMargin: 8 }
                textFormat: Text.PlainText
                text: row.time
                font.pixelSize: 16
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.backdrop
            }
        }
    }
}
