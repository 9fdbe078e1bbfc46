import QtQuick
import Velmar.UiKit

// The kit's row: leading view, title over an optional subtitle, trailing
// view. At least 56 high, 72 with a subtitle; selected rows show the
// primary tint.
Rectangle {
    id: tile

    // Views at the start and the end, such as an icon or a checkbox.
    property alias leading: leadingView.data
    property string title
    property velmarTextStyle titleStyle: KitTheme.text.labelXSmall
    property string subtitle
    property velmarTextStyle subtitleStyle: KitTheme.text.bodyMedium
    property real subtitleGap: 0
    property alias trailing: trailingView.data
    property real leftPadding: 16
    property real rightPadding: 16
    property real topPadding: 0
    property real bottomPadding: 0
    property bool selected: false
    property var tapAction: null

    readonly property bool hasSubtitle: subtitle !== ""

    implicitWidth: 320
    implicitHeight: Math.max(KitTheme.listTileMinHeight(hasSubtitle),
                             content.implicitHeight + topPadding + bottomPadding)
    color: KitTheme.listTileBackground(selected, KitTheme.revision)

    Row {
        id: content
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: tile.leftPadding; rightMargin: tile.rightPadding
        }
        spacing: 0

        Row {
            id: leadingView
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            width: leadingView.children.length > 0 ? 16 : 0
            height: 1
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - leadingView.width - trailingView.width
                - (leadingView.children.length > 0 ? 16 : 0) - (trailingView.children.length > 0 ? 16 : 0))

            VelmarText {
                objectName: "tileTitle"
                width: parent.width
                text: tile.title
                textStyle: tile.titleStyle
                elide: Text.ElideRight
            }
            Item {
                width: 1
                height: tile.hasSubtitle ? Math.max(0, tile.subtitleGap) : 0
            }
            VelmarText {
                objectName: "tileSubtitle"
                width: parent.width
                visible: tile.hasSubtitle
                text: tile.subtitle
                textStyle: tile.subtitleStyle
                color: KitTheme.theme.colorScheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        Item {
            width: trailingView.children.length > 0 ? 16 : 0
            height: 1
        }
        Row {
            id: trailingView
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        z: -1
        enabled: typeof tile.tapAction === "function"
        onClicked: {
            const action = tile.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
