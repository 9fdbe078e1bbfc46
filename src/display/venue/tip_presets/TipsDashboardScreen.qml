pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The tip presets: the search, the add row and the presets in their order;
// a preset's handle drags it to another place.
Rectangle {
    id: screen

    required property TipsDashboardController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()

    Connections {
        target: screen.controller
        // A drop that moved nothing, or a refused one, puts the rows back.
        function onOrderKept() { tipsColumn.dragged = -1 }
    }

    VelmarAppBar {
        id: tipsBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("tips")
        centerTitle: true
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "tipsLeading"
            iconCodePoint: screen.controller.firstRoute ? 0xE900 : 0xE901
            tapAction: () => screen.controller.firstRoute ? screen.controller.openDrawer() : screen.controller.back()
        }
    }

    Flickable {
        id: page
        anchors { left: parent.left; right: parent.right; top: tipsBar.bottom; bottom: parent.bottom }
        clip: true
        contentHeight: body.implicitHeight + 32
        interactive: !tipsColumn.dragging

        Column {
            id: body
            x: 16
            y: 16
            width: page.width - 32
            spacing: 12

            CustomTextField {
                id: searchField
                objectName: "tipsSearch"
                width: body.width
                hintText: L10n.tr.format("formsSearch")
                changeAction: text => screen.controller.search(text)
            }

            Rectangle {
                objectName: "tipsAdd"
                width: body.width
                height: 56
                radius: 8
                color: KitTheme.colors.surfaceContainerHighest
                VelmarText {
                    anchors.centerIn: parent
                    text: L10n.tr.format("tipsAddRow")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.primary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.add()
                }
            }

            Item {
                width: body.width
                height: tipsColumn.height
            Column {
                id: tipsColumn
                objectName: "tipsList"
                width: body.width
                // The row whose handle is held, and where the finger is.
                property int dragged: -1
                property real dropY: 0
                readonly property bool dragging: dragged >= 0

                Repeater {
                    model: screen.controller.tips
                    delegate: Rectangle {
                        id: tip
                        required property int index
                        required property string id
                        required property string name
                        required property string subtitle
                        objectName: "tipsRow" + tip.index
                        width: tipsColumn.width
                        height: 64
                        color: tipsColumn.dragged === tip.index ? KitTheme.colors.surfaceContainerHighest : KitTheme.colors.surface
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
                            onClicked: screen.controller.openTip(tip.index)
                        }
                        VelmarText {
                            id: handleIcon
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            text: "≡"
                            textStyle: KitTheme.text.titleLarge
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        MouseArea {
                            id: handle
                            objectName: "tipsHandle" + tip.index
                            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                            width: 56
                            preventStealing: true
                            onPressed: mouse => {
                                tipsColumn.dragged = tip.index;
                                tipsColumn.dropY = mapToItem(tipsColumn, mouse.x, mouse.y).y;
                            }
                            onPositionChanged: mouse => tipsColumn.dropY = mapToItem(tipsColumn, mouse.x, mouse.y).y
                            onCanceled: tipsColumn.dragged = -1
                            onReleased: {
                                const from = tipsColumn.dragged;
                                tipsColumn.dragged = -1;
                                const count = screen.controller.tips.rowCount();
                                const place = Math.max(0, Math.min(count - 1, Math.floor(tipsColumn.dropY / tip.height)));
                                // As a reorderable list reports a drop: the new
                                // index counts the places before the row is taken out.
                                screen.controller.reorder(from, place > from ? place + 1 : place);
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
            // Where the held preset would land.
            Rectangle {
                objectName: "tipsDropMark"
                visible: tipsColumn.dragging
                width: tipsColumn.width
                height: 3
                y: {
                    const count = tipsColumn.height / 64;
                    const place = Math.max(0, Math.min(count - 1, Math.floor(tipsColumn.dropY / 64)));
                    return (place > tipsColumn.dragged ? place + 1 : place) * 64 - 1;
                }
                color: KitTheme.colors.primary
            }
            }
        }
    }
}
