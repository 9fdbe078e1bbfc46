import QtQuick
import Velmar.UiKit

// A text whose matches of `pattern` (a regular expression, case-insensitive)
// are marked with the primary colour. Screens build the pattern from typed
// text with KitTheme.literalPattern so that what was typed is searched for
// as it stands.
Flow {
    id: highlighted

    property string text
    property string pattern
    property velmarTextStyle textStyle: KitTheme.text.bodyMedium
    // The text's colour when it is not the style's own.
    property var textColor: undefined
    readonly property var spans: KitTheme.highlightSpans(text, pattern)

    Repeater {
        model: highlighted.spans
        delegate: Rectangle {
            id: span
            required property var modelData
            readonly property var owner: parent
            objectName: modelData.highlighted ? "highlightedSpan" : "plainSpan"
            width: piece.implicitWidth
            height: piece.implicitHeight
            color: modelData.highlighted ? Qt.rgba(KitTheme.theme.colorScheme.primary.r,
                KitTheme.theme.colorScheme.primary.g, KitTheme.theme.colorScheme.primary.b, 60 / 255)
                : "transparent"

            VelmarText {
                id: piece
                text: span.modelData.text
                textStyle: span.owner ? span.owner.textStyle : KitTheme.text.bodyMedium
                color: span.owner && span.owner.textColor !== undefined ? span.owner.textColor : textStyle.color
            }
        }
    }
}
