import QtQuick
import Velmar.UiKit

// A kit field that names one entry of a plain list of names (a country, a
// region, a city): the caller offers the options for the typed text and
// checks it, the field hands back each edit and each pick. A name typed
// exactly and left counts as picked. A tap opens the list as well.
VelmarAutoCompleteTextField {
    id: nameField

    property string labelText
    // The entries that can be picked.
    property var names: []
    // The name the form holds; the field shows it again whenever it changes.
    property string selectedName
    // The caller's message for the text as it stands; "" for none.
    property string errorMessage
    // (text) => nothing: each edit of the text.
    property var editAction: null
    // (name) => nothing: an entry picked from the list or typed exactly.
    property var pickAction: null

    decoration: ({labelText: nameField.labelText, helperText: " "})
    initialValue: nameField.selectedName
    optionsMaxHeight: 300
    selectAction: option => KitFields.call(nameField.pickAction, option)

    // Whoever taps a field that already names an entry means to change it,
    // so that case offers every entry with the named one marked; any other
    // text offers what typing it would.
    function offerForTap() {
        const text = nameField.effectiveController.text;
        const all = Array.from(nameField.names);
        const at = text === "" ? -1 : all.indexOf(text);
        if (at < 0) {
            nameField.requestOptions(text);
            return;
        }
        nameField.options = all;
        nameField.highlighted = at;
    }
    // Set here because the input belongs to the base field; a tap on the
    // focused input after a pick gains no focus, so it needs its own hook.
    Component.onCompleted: nameField.field.tapAction = () => nameField.offerForTap()

    onSelectedNameChanged: {
        if (nameField.effectiveController.text !== nameField.selectedName)
            nameField.effectiveController.text = nameField.selectedName;
    }
    Connections {
        target: nameField.effectiveController
        function onTextChanged() {
            KitFields.call(nameField.editAction, nameField.effectiveController.text);
        }
    }
    Connections {
        target: nameField.field
        function onHasFocusChanged() {
            if (nameField.field.hasFocus) {
                nameField.offerForTap();
                return;
            }
            const text = nameField.effectiveController.text;
            if (text !== "" && Array.from(nameField.names).indexOf(text) >= 0)
                KitFields.call(nameField.pickAction, text);
        }
    }
    // The message waits while the options show.
    Binding {
        target: nameField.field
        property: "errorText"
        value: nameField.field.hasFocus && nameField.hasOptions ? "" : nameField.errorMessage
    }
}
