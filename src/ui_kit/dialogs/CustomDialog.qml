import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

// The standard dialog: as wide as the window allows, a title row with an
// optional close button when there is a title, the body scrolling below.
T.Popup {
    id: dialog

    property string title
    default property alias body: bodyHolder.data
    property bool closeButton: true
    property var backgroundColor

    readonly property bool titleRowShown: KitBasics.dialogHasTitleRow(title)
    readonly property bool closeShown: KitBasics.dialogHasCloseButton(title, closeButton)

    parent: T.Overlay.overlay
    modal: true
    x: 24
    width: parent ? parent.width - 48 : 400
    y: parent ? Math.max(24, (parent.height - height) / 2) : 0
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    padding: 24
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 8
        color: dialog.backgroundColor !== undefined ? dialog.backgroundColor : KitTheme.appTheme.colorScheme.surface
    }
    contentItem: layout
    // Made here rather than in the deferred content item, so that its parts
    // can be named.
    readonly property Column _layout: Column {
        id: layout
        spacing: 16

        Item {
            objectName: "dialogTitleRow"
            visible: dialog.titleRowShown
            width: parent.width
            height: visible ? Math.max(titleText.height, 40) : 0

            VelmarText {
                id: titleText
                objectName: "dialogTitle"
                anchors.left: parent.left
                anchors.right: closeKey.left
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.title
                textStyle: KitTheme.appTheme.textTheme.headlineSmall
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                id: closeKey
                objectName: "dialogClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: dialog.closeShown
                width: visible ? 40 : 0
                height: 40
                textFormat: Text.PlainText
                text: KitTheme.iconGlyph("close")
                font.family: KitTheme.iconSetFamily
                font.pixelSize: 24
                color: KitTheme.appTheme.colorScheme.onSurface
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.name: L10n.tr.format("kitCancel")

                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.close()
                }
            }
        }
        Flickable {
            objectName: "dialogBody"
            width: parent.width
            height: Math.min(contentHeight, dialog.parent ? dialog.parent.height - 200 : contentHeight)
            contentWidth: width
            contentHeight: bodyHolder.childrenRect.height
            clip: true

            Item {
                id: bodyHolder
                width: parent.width
                height: childrenRect.height
            }
        }
    }
}
