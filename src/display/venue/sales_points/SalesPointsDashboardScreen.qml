pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The sales points ("/sales-points"): each sales point's logo (100 by 40,
// none without one or while it loads), its title and its address; the
// search finds titles, the add button opens the editor of a new one.
Rectangle {
    id: screen

    required property SalesPointsListController controller

    color: KitTheme.colors.surface

    KitListPage {
        anchors.fill: parent
        controller: screen.controller.list
        titleKey: "drawerContentSalesPoints"
        leading: [
            VelmarIconButton {
                objectName: "salesPointsDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
        ]
        delegate: Item {
            id: line

            required property int index
            required property string id
            required property string name
            required property string address
            required property string logo

            objectName: "salesPointLine" + line.index
            width: ListView.view ? ListView.view.width : 0
            height: Math.max(content.implicitHeight, logoBox.visible ? logoBox.height : 0) + 24

            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.list.open(line.index)
            }
            Rectangle {
                id: logoBox
                objectName: "salesPointLogo"
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                width: 100
                height: 40
                radius: 10
                clip: true
                color: "transparent"
                visible: line.logo !== "" && picture.status === Image.Ready
                Image {
                    id: picture
                    anchors.centerIn: parent
                    width: parent.width
                    height: parent.height
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    cache: true
                    source: line.logo
                }
            }
            Column {
                id: content
                anchors {
                    left: logoBox.visible ? logoBox.right : parent.left; leftMargin: 16
                    right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter
                }
                spacing: 4
                VelmarText {
                    objectName: "salesPointName"
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: line.name
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "salesPointAddress"
                    width: parent.width
                    visible: line.address !== ""
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: line.address
                    textStyle: KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
}
