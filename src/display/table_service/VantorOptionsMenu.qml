pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The Vantor tables page's options on a small screen, over the whole page on
// a very dark ground: a header with a close icon and "Table Service", then
// one row per option, each its white icon, a gap of 10 and its white title.
// The options only close the menu; they have nothing to do on this terminal.
Rectangle {
    id: menu

    signal closed()

    color: KitTheme.screenColors.darkMenu

    component OptionsItem: Item {
        id: option
        property string icon
        property string title
        width: parent ? parent.width : 0
        height: 52
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 10
            KitIcon {
                visible: option.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                size: 22
                name: option.icon
                color: KitTheme.screenColors.onDarkGround
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: option.title
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
        }
        MouseArea { anchors.fill: parent; onClicked: menu.closed() }
    }

    // Touches stay off the page under the menu.
    MouseArea { anchors.fill: parent }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 8 }

        Item {
            width: parent.width
            height: 56
            Item {
                id: closeButton
                objectName: "vantorOptionsClose"
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                KitIcon {
                    anchors.centerIn: parent
                    size: 26
                    name: "close"
                    color: KitTheme.screenColors.onDarkGround
                }
                MouseArea { anchors.fill: parent; onClicked: menu.closed() }
            }
            Text {
                anchors { left: closeButton.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("tableServiceTitle")
                font.pixelSize: 18
                color: KitTheme.screenColors.onDarkGround
            }
        }
        Repeater {
            model: [
                { icon: "swap_horiz", key: "tableServiceVantorSwitchUser" },
                { icon: "receipt_long", key: "tableServiceVantorLockupCheck" },
                { icon: "person", key: "tableServiceVantorServerAssignment" },
                { icon: "bar_chart", key: "tableServiceVantorDeviceStatus" }
            ]
            delegate: OptionsItem {
                required property int index
                required property var modelData
                objectName: "vantorOption" + index
                icon: modelData.icon
                title: L10n.tr.format(modelData.key)
            }
        }
    }
}
