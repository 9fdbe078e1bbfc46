pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A list and the editor of one of its records (KitMasterDetail): on a wide
// window a 360-wide list beside the editor, or beside an empty area while
// none is open; on a narrow one the list, then the editor over it. The list
// pane is the screen's (`list`); the editor pane is the kit's editor page
// over the open editor, or the file `editorSource` of the screen's, a page
// with the required property `editor` and those of `editorProperties`. On
// this Qt a Loader refuses a bound component, so the screen's page is a file.
// A section with a rows pane (KitMasterDetail::setHasRows) gives it as
// `rows`: beside the list on a wide window, over it on a narrow one.
Item {
    id: page

    required property KitMasterDetail detail
    default property alias list: listBox.data
    property alias rows: rowsBox.data
    property url editorSource: Qt.resolvedUrl("KitEditorPage.qml")
    // What the screen's page needs beside its editor (its controller).
    property var editorProperties: ({})
    // What the editor's side says while no record is open.
    property string hintKey: "formsPickOne"
    readonly property real listWidth: 360
    // The open editor's page, while there is one.
    readonly property Item editorPage: editorBox.item as Item
    // The editor the loaded page was made for.
    property QtObject shownEditor: null

    // A new editor is a new page: nothing of the last one's stays.
    function showEditor() {
        const editor = page.detail.editor
        if (editor === null) {
            page.shownEditor = null
            editorBox.source = ""
            return
        }
        if (editorBox.item !== null && page.shownEditor === editor)
            return
        page.shownEditor = editor
        editorBox.setSource(page.editorSource, Object.assign({editor: editor}, page.editorProperties))
    }

    Connections {
        target: page.detail
        function onChanged() {
            page.showEditor()
        }
    }
    Component.onCompleted: page.showEditor()

    Item {
        id: listBox
        objectName: "masterDetailList"
        x: 0
        width: page.detail.wide ? page.listWidth : page.width
        height: page.height
        visible: page.detail.wide || page.detail.pane === KitMasterDetail.ListPane
    }
    Rectangle {
        visible: page.detail.wide
        x: page.listWidth
        width: 1
        height: page.height
        color: KitTheme.colors.outlineVariant
    }
    Item {
        id: rowsBox
        objectName: "masterDetailRows"
        x: page.detail.wide ? page.listWidth + 1 : 0
        width: page.detail.wide ? page.width - page.listWidth - 1 : page.width
        height: page.height
        visible: page.detail.pane === KitMasterDetail.RowsPane
    }
    // On a wide window with no record open, the editor's side says what to do.
    VelmarText {
        objectName: "masterDetailHint"
        x: page.listWidth + 1 + 32
        width: page.width - page.listWidth - 1 - 64
        anchors.verticalCenter: parent.verticalCenter
        visible: page.detail.pane === KitMasterDetail.PlaceholderPane
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.hintKey !== "" ? L10n.tr.format(page.hintKey) : ""
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurfaceVariant
    }
    Loader {
        id: editorBox
        objectName: "masterDetailEditor"
        x: page.detail.wide ? page.listWidth + 1 : 0
        width: page.detail.wide ? page.width - page.listWidth - 1 : page.width
        height: page.height
        visible: page.detail.pane === KitMasterDetail.EditorPane
    }
}
