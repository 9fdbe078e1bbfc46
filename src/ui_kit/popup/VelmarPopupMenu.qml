import QtQuick
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified

// A list of entries in an overlay attached to its anchor (by default a
// round "more" button). An entry's tap closes the list before its action
// runs, so an action that opens a dialog opens it over a closed menu.
//   entries: [{text, selected, tapAction, dense}]
VelmarPopup {
    id: menu

    property var entries: []

    anchor: Component {
        VelmarIconButton {
            objectName: "popupMenuButton"
            iconCodePoint: 0xE91D
            tapAction: () => menu.open()
        }
    }
    content: Component {
        Rectangle {
            objectName: "popupMenuSurface"
            implicitWidth: list.implicitWidth
            implicitHeight: menu.entries.reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0) + 16
            radius: 4
            color: KitTheme.colors.surfaceContainer
            clip: true
            Flickable {
                id: list
                objectName: "popupMenuList"
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: rows.height
                property real widest: 112
                implicitWidth: widest
                // Rows at fixed places, so they stand where they belong from the first event on.
                Item {
                    id: rows
                    width: list.width
                    height: menu.entries.reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0)
                    Repeater {
                        model: menu.entries
                        delegate: VelmarMenuItem {
                            objectName: "popupMenuEntry"
                            required property var modelData
                            required property int index
                            y: menu.entries.slice(0, index).reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0)
                            width: rows.width
                            text: modelData.text || ""
                            selected: !!modelData.selected
                            dense: modelData.dense || 0
                            tapAction: () => {
                                const action = modelData.tapAction;
                                menu.close();
                                if (typeof action === "function")
                                    action();
                            }
                            Component.onCompleted: list.widest = Math.max(list.widest, implicitWidth)
                        }
                    }
                }
            }
        }
    }
}
