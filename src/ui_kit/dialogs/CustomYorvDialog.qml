import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

// The Yorv edition's note frame: "Add note" with a close button over a white
// box half the window wide and a fifth of it high. Only the body is used of
// what the caller passes.
T.Popup {
    id: dialog

    property string title
    default property alias body: bodyColumn.data
    property bool closeButton: true
    property var backgroundColor

    parent: T.Overlay.overlay
    modal: true
    padding: 24
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 1
        color: KitTheme.screenColors.paper
    }
    contentItem: layout
    // Made here rather than in the deferred content item, so that its parts
    // can be named.
    readonly property Column _layout: Column {
        id: layout
        spacing: 16

        Item {
            width: box.width
            height: 40

            VelmarText {
                objectName: "yorvTitle"
                anchors.left: parent.left
                anchors.right: yorvClose.left
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("deliveryLabelsAddNote")
                textStyle: KitTheme.appTheme.textTheme.headlineSmall
                color: KitTheme.screenColors.onPaper
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                id: yorvClose
                objectName: "yorvClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                textFormat: Text.PlainText
                text: KitTheme.iconGlyph("close")
                font.family: KitTheme.iconSetFamily
                font.pixelSize: 24
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter

                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.close()
                }
            }
        }
        Rectangle {
            id: box
            objectName: "yorvBox"
            color: KitTheme.screenColors.paper
            width: dialog.parent ? dialog.parent.width / 2 : 400
            height: dialog.parent ? dialog.parent.height / 5 : 120

            Column {
                id: bodyColumn
                anchors.fill: parent
            }
        }
    }
}
