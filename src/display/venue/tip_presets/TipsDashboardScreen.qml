pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The tip presets: the search, the add action and the presets in their
// order; a preset's handle drags it to another place.
Rectangle {
    id: screen

    required property TipsDashboardController controller

    // The row whose handle is held, and where the finger is in the rows.
    property int dragged: -1
    property real dropY: 0
    readonly property bool dragging: screen.dragged >= 0
    readonly property real rowHeight: 64
    // How many rows the list showed when the handle was taken.
    property int rowCount: 0
    // Where the held preset would land: before the row of this index.
    readonly property int dropPlace: {
        const place = Math.max(0, Math.min(screen.rowCount - 1, Math.floor(screen.dropY / screen.rowHeight)));
        return place > screen.dragged ? place + 1 : place;
    }

    color: KitTheme.colors.surface

    Connections {
        target: screen.controller
        // A drop that moved nothing, or a refused one, puts the rows back.
        function onOrderKept() { screen.dragged = -1 }
    }

    KitListPage {
        anchors.fill: parent
        controller: screen.controller.list
        titleKey: "tips"
        leading: [
            VelmarIconButton {
                objectName: "tipsLeading"
                iconCodePoint: screen.controller.firstRoute ? 0xE900 : 0xE901
                tapAction: () => screen.controller.firstRoute ? screen.controller.openDrawer() : screen.controller.back()
            }
        ]
        delegate: Rectangle {
            id: tip
            required property int index
            required property string id
            required property string name
            required property string subtitle
            objectName: "tipsRow" + tip.index
            width: ListView.view ? ListView.view.width : 0
            height: screen.rowHeight
            color: screen.dragged === tip.index ? KitTheme.colors.surfaceContainerHighest : "transparent"
            Column {
                anchors { left: parent.left; leftMargin: 16; right: handleIcon.left; verticalCenter: parent.verticalCenter }
                VelmarText {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: tip.name
                    font.bold: true
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    textFormat: Text.PlainText
                    text: tip.subtitle
                    textStyle: KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
            MouseArea {
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: handleIcon.left }
                onClicked: screen.controller.list.open(tip.index)
            }
            VelmarText {
                id: handleIcon
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: "≡"
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurfaceVariant
            }
            MouseArea {
                objectName: "tipsHandle" + tip.index
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 56
                preventStealing: true
                onPressed: mouse => {
                    screen.rowCount = tip.ListView.view.count;
                    screen.dragged = tip.index;
                    screen.dropY = mapToItem(tip.parent, mouse.x, mouse.y).y;
                }
                onPositionChanged: mouse => screen.dropY = mapToItem(tip.parent, mouse.x, mouse.y).y
                onCanceled: screen.dragged = -1
                onReleased: {
                    const from = screen.dragged;
                    const to = screen.dropPlace;
                    screen.dragged = -1;
                    screen.controller.reorder(from, to);
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
            // The held preset lands before this row, or after the last one.
            Rectangle {
                objectName: "tipsDropMark"
                visible: screen.dragging && (screen.dropPlace === tip.index
                                             || (screen.dropPlace === screen.rowCount && tip.index === screen.rowCount - 1))
                y: screen.dropPlace === tip.index ? -1 : tip.height - 2
                width: tip.width
                height: 3
                color: KitTheme.colors.primary
            }
        }
    }
}
