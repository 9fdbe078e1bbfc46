import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// A settings row over one layered setting: a centred progress indicator
// while its entry loads or writes, the failure's text when it failed, and
// otherwise the row's control (the tile's children) followed, when the
// frame names the workplace it edits, by the level menu: the current level
// in capitals, which offers the account, the sales point and the workplace.
Item {
    id: tile

    required property SettingsEntryTile entry
    default property alias control: slot.data

    readonly property bool loaded: tile.entry.status === SettingsEntryTile.Loaded

    width: parent ? parent.width : 0
    implicitHeight: Math.max(56, slot.childrenRect.height + 16)

    CustomLoadingIndicator {
        objectName: tile.objectName + "Progress"
        anchors.centerIn: parent
        visible: tile.entry.status === SettingsEntryTile.Loading
    }
    Text {
        objectName: tile.objectName + "Error"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        visible: tile.entry.status === SettingsEntryTile.Failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: tile.entry.errorText
        color: KitTheme.colors.error
    }
    Item {
        id: slot
        objectName: tile.objectName + "Control"
        anchors { left: parent.left; right: level.visible ? level.left : parent.right; rightMargin: 8
                  verticalCenter: parent.verticalCenter }
        height: childrenRect.height
        visible: tile.loaded
    }
    VelmarTextButton {
        id: level
        objectName: tile.objectName + "Level"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: tile.loaded && tile.entry.levelMenu
        text: tile.entry.levelLabel
        tapAction: () => levels.open()
    }
    KitMenu {
        id: levels
        objectName: tile.objectName + "Levels"
        x: level.x
        y: level.y + level.height
        MenuItem {
            objectName: tile.objectName + "LevelAccount"
            text: tile.entry.levelNames[0]
            onTriggered: tile.entry.chooseLevel(0)
        }
        MenuItem {
            objectName: tile.objectName + "LevelSalesPoint"
            text: tile.entry.levelNames[1]
            onTriggered: tile.entry.chooseLevel(1)
        }
        MenuItem {
            objectName: tile.objectName + "LevelWorkplace"
            text: tile.entry.levelNames[2]
            onTriggered: tile.entry.chooseLevel(2)
        }
    }
}
