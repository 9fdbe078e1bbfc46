import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified
// The popup's content item is made at once, so naming parts of it costs nothing.
// qmllint disable deferred-property-id

// A kit form field that offers the caller's options while the user types
// and hands the chosen one back; it does not filter by itself. While it has
// focus and options, validation messages wait.
Item {
    id: complete

    property var decoration: ({})
    property VelmarTextController controller: null
    property string initialValue
    // (text) => options
    property var optionsBuilder: text => []
    property var displayStringForOption: option => String(option)
    property var selectAction: null
    property real listWidth: -1
    property real optionsMaxHeight: 300
    property var validator: null
    property int autovalidateMode: 0
    property var saveAction: null

    property var options: []
    readonly property bool hasOptions: options.length > 0
    property int highlighted: 0
    readonly property VelmarTextController effectiveController: controller ? controller : own
    readonly property alias field: input
    readonly property alias list: list

    function requestOptions(text) {
        const result = KitFields.call(optionsBuilder, text);
        options = result ? Array.from(result) : [];
        highlighted = 0;
        if (autovalidateMode !== 0)
            input.validate();
    }
    function choose(option) {
        effectiveController.text = KitFields.call(displayStringForOption, option);
        options = [];
        if (typeof selectAction === "function")
            KitFields.call(selectAction, option);
    }

    implicitHeight: input.implicitHeight
    implicitWidth: 280

    VelmarTextController {
        id: own
    }
    VelmarTextFormField {
        id: input
        objectName: "autoCompleteInput"
        width: complete.width
        decoration: complete.decoration
        controller: complete.effectiveController
        initialValue: complete.initialValue
        enabled: complete.enabled
        autovalidateMode: complete.autovalidateMode
        saveAction: complete.saveAction
        // Asked at each validation, so that focus and options count as they are then.
        validator: value => input.hasFocus && complete.hasOptions || typeof complete.validator !== "function"
                            ? null : KitFields.call(complete.validator, value)
        changeAction: text => complete.requestOptions(text)
        submitAction: () => {
            if (complete.hasOptions)
                complete.choose(complete.options[complete.highlighted]);
        }
        prefixIcon: Component {
            VelmarSuffixPrefixIcon { codePoint: 0xE91E }
        }
        suffixIcon: Component {
            VelmarIconButton {
                objectName: "autoCompleteArrow"
                iconCodePoint: input.hasFocus ? 0xE90A : 0xE90B
                tapAction: () => {
                    if (input.hasFocus)
                        input.input.focus = false;
                    else
                        input.input.forceActiveFocus();
                }
            }
        }
        onHasFocusChanged: {
            // Leaving the field lets the waiting validation speak.
            if (!hasFocus && autovalidateMode !== 0)
                validate();
        }
    }
    // The arrow keys travel up from the input.
    Keys.onDownPressed: highlighted = Math.min(highlighted + 1, options.length - 1)
    Keys.onUpPressed: highlighted = Math.max(highlighted - 1, 0)
    T.Popup {
        id: popup
        objectName: "autoCompleteOptions"
        visible: input.hasFocus && complete.hasOptions
        y: input.height
        width: complete.listWidth > 0 ? complete.listWidth : complete.width
        height: Math.min(complete.optionsMaxHeight, complete.options.length * KitFields.menuItemHeight(0))
        padding: 0
        closePolicy: T.Popup.NoAutoClose
        contentItem: Rectangle {
            radius: 4
            clip: true
            color: KitTheme.colors.surfaceContainer
            ListView {
                id: list
                anchors.fill: parent
                model: complete.options
                currentIndex: complete.highlighted
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Center)
                delegate: VelmarMenuItem {
                    objectName: "autoCompleteOption"
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    text: KitFields.call(complete.displayStringForOption, modelData)
                    selected: index === complete.highlighted
                    tapAction: () => complete.choose(modelData)
                }
            }
        }
    }
}
