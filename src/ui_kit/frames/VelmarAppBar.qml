import QtQuick
import Velmar.UiKit

// The kit's app bar: a leading button, the title, the actions. Without a
// leading view it offers the page's drawer when there is one, else a back
// button when the route can be left. Sizes: 0 small (64), 1 medium (108),
// 2 large (152).
Rectangle {
    id: bar

    property string title
    property int size: 0
    property bool centerTitle: false
    property bool automaticLeading: true
    // A leading view in place of the automatic one.
    property alias leading: givenLeading.data
    property bool pageHasDrawer: false
    property bool routeCanPop: false
    default property alias actions: actionRow.data
    // 0 the given view, 1 menu, 2 back, 3 none
    readonly property int leadingKind: KitTheme.appBarLeading(givenLeading.children.length > 0, automaticLeading, pageHasDrawer,
                                                              routeCanPop)

    // Where a title after the leading button starts, and how far a centred
    // one keeps from either edge to clear the leading button and the actions.
    readonly property real titleStart: leadingSlot.x + leadingSlot.width + (bar.leadingKind === 3 ? 16 : 0)
    readonly property real titleInset: Math.max(leadingSlot.x + leadingSlot.width, bar.width - actionRow.x) + 8

    signal drawerRequested()
    signal backRequested()

    implicitWidth: 360
    implicitHeight: KitTheme.appBarHeight(size)
    color: KitTheme.theme.appBarBackground

    Item {
        id: leadingSlot
        anchors { left: parent.left; leftMargin: 4; top: parent.top }
        width: bar.leadingKind === 3 ? 0 : 48
        height: 64

        Row {
            id: givenLeading
            anchors.centerIn: parent
        }
        VelmarIconButton {
            objectName: "appBarMenu"
            anchors.centerIn: parent
            visible: bar.leadingKind === 1
            iconCodePoint: 0xE900
            Accessible.name: L10n.tr.format("kitAppBarMenu")
            tapAction: () => bar.drawerRequested()
        }
        VelmarIconButton {
            objectName: "appBarBack"
            anchors.centerIn: parent
            visible: bar.leadingKind === 2
            iconCodePoint: 0xE901
            Accessible.name: L10n.tr.format("dialogButtonBack")
            tapAction: () => bar.backRequested()
        }
    }
    VelmarText {
        objectName: "appBarTitle"
        anchors {
            left: bar.centerTitle ? undefined : leadingSlot.right
            leftMargin: bar.centerTitle ? 0 : (bar.leadingKind === 3 ? 16 : 0)
            horizontalCenter: bar.centerTitle ? parent.horizontalCenter : undefined
            verticalCenter: bar.size === 0 ? parent.verticalCenter : undefined
            bottom: bar.size === 0 ? undefined : parent.bottom
            bottomMargin: 20
        }
        // Worked out from the slots around it, never from its own place:
        // a centred title's place follows its width.
        width: Math.min(implicitWidth, bar.centerTitle ? bar.width - 2 * bar.titleInset : actionRow.x - bar.titleStart - 8)
        text: bar.title
        textStyle: KitTheme.appBarTitleStyle(bar.size, KitTheme.revision)
        color: KitTheme.colors.onSurface
        // A long title (the Russian ones) is made smaller to be read whole;
        // only one still too long at the smallest size is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(font.pixelSize * 0.6)
        elide: Text.ElideRight
    }
    Row {
        id: actionRow
        anchors { right: parent.right; rightMargin: 4; top: parent.top; topMargin: 8 }
        height: 48
    }
}
