import QtQuick
import Velmar.UiKit

// A pad the guest signs on, with a placeholder while it is empty, a clear
// glyph and a base line. The owner reads the drawing from `pad`.
Rectangle {
    id: signature

    property bool disabled: false
    property string placeholder
    readonly property alias pad: pad

    implicitHeight: 135
    color: KitTheme.theme.colorScheme.secondaryContainer

    Column {
        anchors.fill: parent
        anchors.margins: 8

        Item {
            width: parent.width
            height: parent.height - footer.height
            VelmarSignaturePad {
                id: pad
                objectName: "signaturePad"
                anchors.fill: parent
                disabled: signature.disabled
                penColor: KitTheme.theme.colorScheme.onSurface
            }
            VelmarText {
                objectName: "signaturePlaceholder"
                anchors.centerIn: parent
                visible: pad.isEmpty && !pad.disabled
                text: signature.placeholder
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.theme.colorScheme.onSurfaceVariant
            }
        }
        Row {
            id: footer
            leftPadding: 8
            rightPadding: 8
            bottomPadding: 8
            spacing: 8
            width: parent.width
            VelmarSuffixPrefixIcon {
                objectName: "signatureClear"
                codePoint: 0xE912
                color: Qt.alpha(KitTheme.theme.colorScheme.onSurface, 0.12)
                tapAction: () => pad.clear()
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                width: parent.width - 24 - 24
                height: 1
                color: Qt.alpha(KitTheme.theme.colorScheme.onSurface, 0.12)
            }
        }
    }
}
