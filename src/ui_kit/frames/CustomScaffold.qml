import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

// The standard page: an app bar with a centred title, a side drawer chosen
// by the page's type when drawers are on, the body with padding (optionally
// scrolling) and an optional bottom bar.
Rectangle {
    id: scaffold

    enum Type { Private, Employee }

    property string title
    default property alias body: bodyHolder.data
    property int type: CustomScaffold.Private
    property bool hasDrawer: false
    property bool scrollable: false
    property bool noPadding: false
    // Components: a whole app bar, a whole drawer, the bar's actions, its
    // leading button, a tab bar under the title and a bottom bar.
    property Component appBar: null
    property Component drawer: null
    property Component actions: null
    property Component leading: null
    property Component tabBar: null
    property Component bottomBar: null
    property Component employeeDrawer: Component { EmployeeDrawerSlot {} }
    property var background
    property var appBarColor
    property var titleColor

    // 0 no drawer, 1 the page's own, 2 the employee drawer.
    readonly property int drawerKind: KitBasics.scaffoldDrawer(hasDrawer, type, drawer !== null)
    readonly property real bodyPadding: KitBasics.scaffoldBodyPadding(noPadding)
    readonly property alias drawerPopup: sideDrawer

    color: background !== undefined ? background : KitTheme.appTheme.scaffoldBackground

    Column {
        id: top
        width: parent.width

        Loader {
            objectName: "ownAppBar"
            width: parent.width
            active: scaffold.appBar !== null
            visible: active
            sourceComponent: scaffold.appBar
        }
        Rectangle {
            objectName: "builtAppBar"
            visible: scaffold.appBar === null
            width: parent.width
            height: visible ? bar.height + (tabs.item ? tabs.height : 0) : 0
            color: scaffold.appBarColor !== undefined ? scaffold.appBarColor : KitTheme.appTheme.appBarBackground

            Item {
                id: bar
                width: parent.width
                height: 56

                Loader {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: scaffold.leading
                }
                CustomText {
                    objectName: "scaffoldTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 160)
                    text: scaffold.title
                    font.pixelSize: 20
                    // The bar's own foreground: an edition's bar may be dark
                    // where its surface text is black.
                    color: scaffold.titleColor !== undefined ? scaffold.titleColor
                                                             : KitTheme.appTheme.appBarForeground
                    horizontalAlignment: Text.AlignHCenter
                }
                Loader {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: scaffold.actions
                }
            }
            Loader {
                id: tabs
                anchors.top: bar.bottom
                width: parent.width
                sourceComponent: scaffold.tabBar
            }
        }
    }
    Flickable {
        id: bodyArea
        anchors.top: top.bottom
        anchors.bottom: bottom.top
        width: parent.width
        clip: true
        interactive: scaffold.scrollable
        contentWidth: width
        contentHeight: scaffold.scrollable ? bodyHolder.childrenRect.height + 2 * scaffold.bodyPadding : height

        Item {
            id: bodyHolder
            objectName: "scaffoldBody"
            x: scaffold.bodyPadding
            y: scaffold.bodyPadding
            width: bodyArea.width - 2 * scaffold.bodyPadding
            height: scaffold.scrollable ? childrenRect.height : bodyArea.height - 2 * scaffold.bodyPadding
        }
    }
    Loader {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        sourceComponent: scaffold.bottomBar
    }
    T.Drawer {
        id: sideDrawer
        objectName: "scaffoldDrawer"
        parent: scaffold
        width: Math.min(320, scaffold.width * 0.8)
        height: scaffold.height
        edge: Qt.LeftEdge
        interactive: scaffold.drawerKind !== 0
        contentItem: Loader {
            objectName: "drawerContent"
            sourceComponent: scaffold.drawerKind === 1 ? scaffold.drawer
                           : scaffold.drawerKind === 2 ? scaffold.employeeDrawer : null
        }
    }
}
