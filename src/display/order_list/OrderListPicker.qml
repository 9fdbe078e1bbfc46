pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A captioned choice of the filter sheet: the current text, and below it,
// once tapped, the choices to pick from. A locked picker only reports the
// tap.
Column {
    id: picker

    property string title
    property string currentText
    property var choices: null
    property bool locked: false
    property bool expanded: false
    // The caption's colour: the Vantor sheet's is light on its dark panel.
    property color captionColor: KitTheme.colors.onSurfaceVariant

    signal chosen(int index)
    signal lockedTap()

    spacing: 4

    VelmarText {
        text: picker.title
        textStyle: KitTheme.text.labelMedium
        color: picker.captionColor
    }
    Rectangle {
        objectName: picker.objectName + "Field"
        width: picker.width
        height: 44
        radius: 8
        color: KitTheme.screenColors.unselected
        VelmarText {
            anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: picker.currentText
            color: picker.locked ? KitTheme.colors.onSurfaceVariant : KitTheme.colors.onSurface
        }
        VelmarText {
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            text: picker.expanded ? "\u25B4" : "\u25BE"
            color: KitTheme.colors.onSurface
        }
        TapHandler {
            onTapped: {
                if (picker.locked) picker.lockedTap()
                else picker.expanded = !picker.expanded
            }
        }
    }
    ListView {
        id: list
        objectName: picker.objectName + "Choices"
        visible: picker.expanded
        width: picker.width
        height: picker.expanded ? Math.min(contentHeight, 200) : 0
        clip: true
        model: picker.choices
        delegate: Rectangle {
            id: choice
            required property int index
            required property string text
            objectName: picker.objectName + "Choice" + choice.index
            width: list.width
            height: 40
            color: KitTheme.colors.surface
            VelmarText {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: choice.text
                color: KitTheme.colors.onSurface
            }
            TapHandler {
                onTapped: {
                    picker.expanded = false
                    picker.chosen(choice.index)
                }
            }
        }
    }
}
