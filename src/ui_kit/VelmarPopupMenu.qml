import QtQuick
import Velmar.UiKit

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
            implicitHeight: list.contentHeight + 16
            radius: 4
            color: KitTheme.colors.surfaceContainer
            clip: true
            ListView {
                id: list
                objectName: "popupMenuList"
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                implicitWidth: {
                    let widest = 0;
                    for (let i = 0; i < count; ++i) {
                        const row = itemAtIndex(i);
                        if (row)
                            widest = Math.max(widest, row.implicitWidth);
                    }
                    return Math.max(widest, 112);
                }
                model: menu.entries
                delegate: VelmarMenuItem {
                    objectName: "popupMenuEntry"
                    required property var modelData
                    width: ListView.view.width
                    text: modelData.text || ""
                    selected: !!modelData.selected
                    dense: modelData.dense || 0
                    tapAction: () => {
                        const action = modelData.tapAction;
                        menu.close();
                        if (typeof action === "function")
                            action();
                    }
                }
            }
        }
    }
}
