import QtQuick
import Velmar.UiKit

// A row of the sales point's lists (its workplaces, its rooms, a room's
// tables): the record's name over one line about it, a divider under them.
Item {
    id: row

    property string title: ""
    property string subtitle: ""

    width: ListView.view ? ListView.view.width : 0
    height: 68

    Column {
        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16
                  verticalCenter: parent.verticalCenter }
        spacing: 2
        VelmarText {
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: row.title
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: row.subtitle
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
