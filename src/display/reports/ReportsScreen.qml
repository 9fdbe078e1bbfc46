pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The reports screen: the bar with its title and tabs over one report per
// tab. The page is left through the drawer or the menu, never by the
// system's back.
Rectangle {
    id: screen

    required property ReportsScreenController controller

    readonly property int labelSize: screen.controller.labelSize(screen.width)

    color: KitTheme.colors.surface
    focus: true
    // An edition whose pages are dark keeps its reports dark too: the page
    // and its reports draw in the kit's theme, which it holds dark meanwhile.
    property bool holdsDark: false
    Component.onCompleted: {
        if (screen.controller.dark) {
            KitTheme.holdDark();
            screen.holdsDark = true;
        }
    }
    Component.onDestruction: {
        if (screen.holdsDark)
            KitTheme.releaseDark();
    }
    Keys.onBackPressed: (event) => { event.accepted = true }
    Keys.onEscapePressed: (event) => { event.accepted = true }

    Rectangle {
        id: appBar
        objectName: "reportsAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground

        VelmarIconButton {
            objectName: screen.controller.menuButton ? "reportsMenu" : "appBarMenu"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE900
            tapAction: () => screen.controller.lead()
        }
        VelmarText {
            objectName: "reportsTitle"
            anchors.centerIn: parent
            text: L10n.tr.format("drawerReports")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    BusyIndicator {
        objectName: "reportsLoading"
        anchors.centerIn: parent
        width: 107
        height: 107
        visible: screen.controller.status === ReportsScreenController.Loading
        running: visible
    }

    VelmarText {
        objectName: "reportsFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: screen.controller.status === ReportsScreenController.Failed
        text: screen.controller.message
        textStyle: KitTheme.text.titleLarge
        color: KitTheme.colors.onSurface
    }

    Rectangle {
        id: tabBar
        objectName: "reportsTabBar"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        height: 48
        color: KitTheme.theme.appBarBackground
        visible: screen.controller.status === ReportsScreenController.Loaded

        property int currentIndex: 0

        Row {
            anchors.fill: parent
            Repeater {
                id: tabs
                model: screen.controller.tabs
                delegate: Item {
                    id: tab

                    required property int index
                    required property string labelKey
                    readonly property bool selected: tabBar.currentIndex === tab.index

                    objectName: "reportsTab" + tab.index
                    width: tabBar.width / Math.max(1, tabs.count)
                    height: tabBar.height

                    Text {
                        objectName: "reportsTabLabel" + tab.index
                        anchors { fill: parent; leftMargin: 4; rightMargin: 4 }
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        text: L10n.tr.format(tab.labelKey)
                        font { pixelSize: screen.labelSize; bold: true }
                        color: tab.selected ? KitTheme.screenColors.primary : KitTheme.colors.onSurface
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 3
                        visible: tab.selected
                        color: KitTheme.screenColors.primary
                    }
                    TapHandler {
                        onTapped: tabBar.currentIndex = tab.index
                    }
                }
            }
        }
    }

    SwipeView {
        id: pages
        objectName: "reportsPages"
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }
        visible: screen.controller.status === ReportsScreenController.Loaded
        clip: true
        currentIndex: tabBar.currentIndex
        onCurrentIndexChanged: tabBar.currentIndex = pages.currentIndex

        Repeater {
            model: screen.controller.tabs
            delegate: Loader {
                id: page

                required property int index
                readonly property bool shown: SwipeView.isCurrentItem
                property bool opened: false

                objectName: "reportsPage" + page.index
                // A tab's report is made the first time it is shown and kept.
                onShownChanged: page.open()
                Component.onCompleted: page.open()

                function open() {
                    if (!page.shown || page.opened) return
                    page.opened = true
                    const content = screen.controller.contentOf(page.index)
                    page.setSource(screen.controller.viewOf(page.index), content ? { controller: content } : {})
                }
            }
        }
    }
}
