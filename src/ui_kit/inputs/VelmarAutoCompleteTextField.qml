import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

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
                id: arrow
                // The field that shows this arrow.
                readonly property VelmarTextFormField field: {
                    let p = parent;
                    while (p && !(p as VelmarTextFormField))
                        p = p.parent;
                    return p as VelmarTextFormField;
                }
                objectName: "autoCompleteArrow"
                iconCodePoint: arrow.field && arrow.field.hasFocus ? 0xE90A : 0xE90B
                tapAction: () => {
                    if (arrow.field.hasFocus)
                        arrow.field.input.focus = false;
                    else
                        arrow.field.input.forceActiveFocus();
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
        // The input's place in the window, taken as the list opens. A field
        // low in the window would push the list past its edge, out of reach:
        // the list goes under the input when it fits, otherwise to the side
        // with more room, and no taller than that room (it scrolls).
        property rect leaderRect
        readonly property real wantedHeight:
            Math.min(complete.optionsMaxHeight, complete.options.length * KitFields.menuItemHeight(0))
        readonly property rect placed: {
            const windowHeight = complete.Window.height;
            const fitted = KitFields.popupHeight(leaderRect, wantedHeight, windowHeight);
            return KitFields.popupPlace(leaderRect, width, fitted, complete.Window.width, windowHeight, 2, true);
        }
        onAboutToShow: leaderRect = input.mapToItem(null, 0, 0, input.width, input.height)
        y: input.y + placed.y - leaderRect.y
        width: complete.listWidth > 0 ? complete.listWidth : complete.width
        height: placed.height
        padding: 0
        closePolicy: T.Popup.NoAutoClose
        contentItem: optionScope
        // Made here rather than in the deferred content item, so that the
        // list can be named; the options find the field through the scope.
        readonly property FollowerScope _optionScope: FollowerScope {
            id: optionScope
            owner: complete
            Rectangle {
                anchors.fill: parent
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
                        id: option
                        objectName: "autoCompleteOption"
                        required property var modelData
                        required property int index
                        // The field that offers this option.
                        readonly property VelmarAutoCompleteTextField field: {
                            let p = parent;
                            while (p && !(p as FollowerScope))
                                p = p.parent;
                            return p ? ((p as FollowerScope).owner as VelmarAutoCompleteTextField) : null;
                        }
                        width: ListView.view ? ListView.view.width : 0
                        text: option.field ? KitFields.call(option.field.displayStringForOption, modelData) : ""
                        selected: option.field !== null && index === option.field.highlighted
                        tapAction: () => option.field.choose(modelData)
                    }
                }
            }
        }
    }
}
