import QtQuick
import Velmar.UiKit

// A kit field that names one entry of a plain list of names (a country, a
// region, a city): the caller offers the options for the typed text and
// checks it, the field hands back each edit and each pick. A name typed
// exactly and left counts as picked.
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
            const text = nameField.effectiveController.text;
            if (!nameField.field.hasFocus && text !== "" && Array.from(nameField.names).indexOf(text) >= 0)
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
