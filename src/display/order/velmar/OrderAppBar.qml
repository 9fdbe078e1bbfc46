pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order page's app bar: the back arrow or the drawer key, the caption
// row (caption, total, note, tax exemption) and the finishing keys.
Rectangle {
    id: bar

    required property OrderScreenController controller
    required property bool portrait

    height: 64
    color: KitTheme.colors.surface

    Item {
        id: leading
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 64

        VelmarIconButton {
            objectName: "orderBackArrow"
            visible: bar.controller.showBackArrow
            anchors.centerIn: parent
            width: 48
            height: 48
            label: VelmarText {
                text: "\u2190"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => bar.controller.back()
        }
        VelmarIconButton {
            objectName: "orderDrawerButton"
            visible: bar.controller.showDrawer
            anchors.centerIn: parent
            width: 48
            height: 48
            label: VelmarText {
                text: "\u2630"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => bar.controller.openDrawer()
        }
    }

    Flickable {
        objectName: "orderTitle"
        anchors { left: leading.right; right: keys.left; rightMargin: 12; top: parent.top; bottom: parent.bottom }
        contentWidth: titleRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                objectName: "orderCaption"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: bar.controller.caption
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "orderTotal"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: bar.controller.totalText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "orderNote"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: bar.controller.noteText
                font.pixelSize: 15
                color: KitTheme.colors.onSurfaceVariant
            }
            Text {
                objectName: "orderTaxExempt"
                visible: bar.controller.taxExempt
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("orderScreenTaxExempt")
                font.pixelSize: 15
                color: KitTheme.colors.onSurfaceVariant
            }
        }
    }

    VelmarAlbumOrderActionButtons {
        id: keys
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        controller: bar.controller
        portrait: bar.portrait
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: KitTheme.screenColors.hairline
    }
}
