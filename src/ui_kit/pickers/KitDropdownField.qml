import QtQuick
import Velmar.UiKit

// The closed face and the list of the application's drop-down fields; the
// selected value is the owner's.
//   items: [{value, text, printerKind}]: a printer kind shows its name with a
//   capital first letter when closed. Or plain texts (a string list), or a
//   record model (RecordListModel) whose rows show their `textRole` field:
//   both are chosen by their position, which is the value.
Item {
    id: dropdown

    property var items: []
    property string textRole: "text"
    property var value
    property var changeAction: null
    property string hint
    property color hintColor: KitTheme.screenColors.fieldHint
    property color fillColor: "transparent"
    property real radius: 12
    property bool underline: false
    property color lineColor: "transparent"
    property color focusedLineColor: lineColor
    property color errorLineColor: lineColor
    property string errorText
    // A form's drop-down keeps the line of its message while it has none,
    // so a message coming moves no field below it.
    property bool keepsMessageRoom: false
    property color textColor: KitTheme.screenColors.onPaper
    property real fontSize: 16
    property color listColor: KitTheme.screenColors.paper
    property color arrowColor: KitTheme.screenColors.onPaper
    // A search box at the top of the open list, with this hint; empty: none.
    // The list keeps the entries whose text holds what is typed; closing the
    // list empties the box.
    property string searchHint
    property string searchText
    readonly property bool opened: popup.opened
    onOpenedChanged: if (!dropdown.opened) dropdown.searchText = ""
    // The choices as the list shows them, in the array's form; a model's rows
    // are read again whenever it changes.
    readonly property var entries: dropdown.entriesOf(dropdown.items, dropdown.modelChanges)
    property int modelChanges: 0
    readonly property var selectedItem: {
        for (const item of entries) {
            if (item.value === value)
                return item;
        }
        return null;
    }
    // The entries the open list shows.
    readonly property var shownEntries: dropdown.searchHint !== "" ? KitFields.filteredEntries(dropdown.entries, dropdown.searchText)
                                                                   : dropdown.entries
    readonly property string shownText: selectedItem
        ? (selectedItem.printerKind ? KitFields.printerKindText(String(selectedItem.value)) : selectedItem.text) : ""

    implicitWidth: 300
    implicitHeight: 48 + (errorText !== "" || keepsMessageRoom ? message.height : 0)

    function entriesOf(given, changes) {
        if (!given)
            return [];
        if (given.length !== undefined) {
            const entries = [];
            for (let row = 0; row < given.length; ++row)
                entries.push(typeof given[row] === "string" ? {value: row, text: given[row]} : given[row]);
            return entries;
        }
        const rows = [];
        for (let row = 0; row < given.count; ++row)
            rows.push({value: row, text: given.get(row)[dropdown.textRole]});
        return rows;
    }

    Connections {
        target: dropdown.items && dropdown.items.length === undefined ? dropdown.items : null
        ignoreUnknownSignals: true
        function onModelReset() { dropdown.modelChanges++; }
        function onDataChanged() { dropdown.modelChanges++; }
        function onRowsInserted() { dropdown.modelChanges++; }
        function onRowsRemoved() { dropdown.modelChanges++; }
    }

    VelmarPopup {
        id: popup
        width: dropdown.width
        height: 48
        enforceLeaderWidth: true
        maxHeight: 300
        anchor: Component {
            Rectangle {
                id: face
                // The popup and the field this face shows; parts made from a
                // component find them among their parents.
                readonly property VelmarPopup popup: {
                    let p = parent;
                    while (p && !(p as VelmarPopup))
                        p = p.parent;
                    return p as VelmarPopup;
                }
                readonly property KitDropdownField dropdown: face.popup ? face.popup.parent as KitDropdownField : null
                readonly property bool hasError: face.dropdown !== null && face.dropdown.errorText !== ""
                readonly property bool underline: face.dropdown !== null && face.dropdown.underline
                objectName: "dropdownFace"
                color: face.dropdown ? face.dropdown.fillColor : "transparent"
                radius: !face.dropdown || face.underline ? 0 : face.dropdown.radius
                border.width: face.underline ? 0 : 1
                border.color: !face.dropdown ? "transparent"
                            : face.hasError ? face.dropdown.errorLineColor
                            : face.popup.opened ? face.dropdown.focusedLineColor : face.dropdown.lineColor
                Rectangle {
                    visible: face.underline
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: !face.dropdown ? "transparent" : face.hasError ? face.dropdown.errorLineColor : face.dropdown.lineColor
                }
                Text {
                    objectName: "dropdownText"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 56
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: !face.dropdown ? "" : face.dropdown.selectedItem ? face.dropdown.shownText : face.dropdown.hint
                    color: !face.dropdown ? "transparent"
                         : face.dropdown.selectedItem ? face.dropdown.textColor : face.dropdown.hintColor
                    font.pixelSize: face.dropdown ? face.dropdown.fontSize : 16
                }
                VelmarIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    codePoint: 0xE90B
                    color: face.dropdown ? face.dropdown.arrowColor : "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: face.dropdown !== null && face.dropdown.enabled
                    onClicked: face.popup.open()
                }
            }
        }
        content: Component {
            Rectangle {
                id: list
                // The field this list belongs to, through the popup that shows it.
                readonly property KitDropdownField dropdown: {
                    let p = parent;
                    while (p && !(p as FollowerScope))
                        p = p.parent;
                    return p ? ((p as FollowerScope).owner.parent as KitDropdownField) : null;
                }
                readonly property bool searches: list.dropdown !== null && list.dropdown.searchHint !== ""
                implicitWidth: list.dropdown ? list.dropdown.width : 0
                implicitHeight: list.dropdown ? (list.searches ? 50 : 0) + list.dropdown.shownEntries.length * 48 : 0
                color: list.dropdown ? list.dropdown.listColor : "transparent"
                Rectangle {
                    id: searchBox
                    visible: list.searches
                    width: parent.width
                    height: list.searches ? 50 : 0
                    color: "transparent"
                    border.width: 1
                    border.color: list.dropdown ? list.dropdown.lineColor : "transparent"
                    radius: 8
                    TextInput {
                        id: searchInput
                        objectName: "dropdownSearch"
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        verticalAlignment: TextInput.AlignVCenter
                        clip: true
                        text: list.dropdown ? list.dropdown.searchText : ""
                        color: list.dropdown ? list.dropdown.textColor : "transparent"
                        font.pixelSize: 14
                        onTextEdited: if (list.dropdown) list.dropdown.searchText = text
                        // Submitting keeps the box focused and the list open.
                        onAccepted: searchInput.forceActiveFocus()
                    }
                    Text {
                        anchors.fill: searchInput
                        verticalAlignment: Text.AlignVCenter
                        visible: searchInput.text === ""
                        textFormat: Text.PlainText
                        text: list.dropdown ? list.dropdown.searchHint : ""
                        color: list.dropdown ? list.dropdown.hintColor : "transparent"
                        font.pixelSize: 14
                    }
                }
                // A list longer than the room the popup has scrolls within it.
                Flickable {
                    objectName: "dropdownEntries"
                    anchors.fill: parent
                    anchors.topMargin: searchBox.height
                    contentWidth: width
                    contentHeight: list.dropdown ? list.dropdown.shownEntries.length * 48 : 0
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Repeater {
                        model: list.dropdown ? list.dropdown.shownEntries : []
                        delegate: VelmarMenuItem {
                            id: entry
                            objectName: "dropdownEntry"
                            required property var modelData
                            required property int index
                            // The popup that shows this entry, and its field.
                            readonly property VelmarPopup popup: {
                                let p = parent;
                                while (p && !(p as FollowerScope))
                                    p = p.parent;
                                return p ? ((p as FollowerScope).owner as VelmarPopup) : null;
                            }
                            readonly property KitDropdownField dropdown: entry.popup ? entry.popup.parent as KitDropdownField : null
                            y: index * 48
                            width: entry.dropdown ? entry.dropdown.width : 0
                            dense: 1
                            text: modelData.text
                            textColor: entry.dropdown ? entry.dropdown.textColor : "transparent"
                            selected: entry.dropdown !== null && modelData.value === entry.dropdown.value
                            tapAction: () => {
                                const dropdown = entry.dropdown;
                                entry.popup.close();
                                if (typeof dropdown.changeAction === "function")
                                    KitFields.call(dropdown.changeAction, modelData.value);
                            }
                        }
                    }
                }
            }
        }
    }
    Text {
        id: message
        objectName: "dropdownError"
        y: 52
        visible: dropdown.errorText !== "" || dropdown.keepsMessageRoom
        width: dropdown.width
        textFormat: Text.PlainText
        text: dropdown.errorText
        color: KitTheme.screenColors.invalid
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
