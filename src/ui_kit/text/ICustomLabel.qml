import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// A caption beside a small text field bound to the caller's text; the
// caller's submit action gets the text on Enter.
Row {
    id: labelled

    property string caption
    property real fieldWidth: 128
    property alias text: field.text
    property int inputMethodHints: Qt.ImhNone
    property var submitAction: null
    readonly property color ink: KitTheme.quendaEdition ? KitTheme.screenColors.onPaper : KitTheme.screenColors.onDarkGround

    spacing: 8

    VelmarText {
        objectName: "labelCaption"
        anchors.verticalCenter: parent.verticalCenter
        visible: labelled.caption.length > 0
        text: labelled.caption
        textStyle: KitTheme.appTheme.textTheme.bodySmall
        color: labelled.ink
    }
    TextField {
        id: field
        objectName: "labelField"
        width: labelled.fieldWidth
        font.pixelSize: 12
        color: KitTheme.quendaEdition ? KitTheme.screenColors.onPaper : KitTheme.appTheme.colorScheme.onSurface
        inputMethodHints: labelled.inputMethodHints
        topPadding: 6
        bottomPadding: 6
        background: Rectangle {
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: KitTheme.screenColors.disabledEdge
        }
        onAccepted: KitFields.call(labelled.submitAction, text)
    }
}
