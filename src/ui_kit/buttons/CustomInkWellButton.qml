import QtQuick
import Velmar.UiKit

// A tappable box with rounded corners around its face. The forms (Apply,
// Cancel, Make default, Print) are the dialogs' action buttons and bring
// their own face. While
// disabled only the long press answers.
Item {
    id: button

    enum Form { Plain, Apply, Cancel, MakeDefault, Print }

    property int form: CustomInkWellButton.Plain
    default property alias content: face.data
    property var tapAction: null
    property var doubleTapAction: null
    property var longPressAction: null
    property bool disabled: false
    property bool showBorder: false
    // An explicit border colour, a colour for the shown border, a fill.
    property var explicitBorder
    property var borderColor
    property var background
    // Undefined: the button sizes to its face (the forms to their parent's width).
    property var buttonWidth
    property var buttonHeight
    property real radius: 8

    readonly property customInkWellLook look: KitBasics.inkWellLook(form, typeof tapAction === "function",
        disabled, showBorder, explicitBorder, borderColor, background, buttonWidth !== undefined, buttonHeight,
        KitTheme.revision)

    implicitWidth: buttonWidth !== undefined ? buttonWidth
        : form !== CustomInkWellButton.Plain && parent ? parent.width
        : face.width + 2 * look.padding
    implicitHeight: look.height >= 0 ? look.height : face.height + 2 * look.padding

    Rectangle {
        objectName: "inkWellBox"
        anchors.fill: parent
        radius: button.radius
        color: button.look.background
        border.color: button.look.borderColor
        border.width: button.look.borderWidth
    }
    Item {
        id: face
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
    VelmarText {
        objectName: "inkWellLabel"
        anchors.centerIn: parent
        visible: button.form !== CustomInkWellButton.Plain
        text: button.look.textKey.length > 0 ? L10n.tr.format(button.look.textKey) : ""
        textStyle: KitTheme.appTheme.textTheme.bodyMedium
        color: button.look.textColor
        font.pixelSize: 14
    }
    MouseArea {
        objectName: "inkWellArea"
        anchors.fill: parent
        onClicked: {
            if (button.look.tapsAttached)
                KitFields.call(button.tapAction)
        }
        onDoubleClicked: {
            if (button.look.tapsAttached)
                KitFields.call(button.doubleTapAction)
        }
        onPressAndHold: KitFields.call(button.longPressAction)
    }
}
