pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A back-office editor: the title with Cancel and Save in the bar, the
// form's own error in a banner, its fields in one column (two on a wide
// page) and Delete at the end for a stored record. Everything it does is
// its editor's: Save stores and closes, Cancel and the way back ask first
// when something changed, Delete asks, removes and closes.
FocusScope {
    id: page

    required property FormEditor editor
    // A title of the record's own (its name), in place of the editor's key.
    property string title: ""
    // Sections of the page's own under the fields, as wide as they are.
    default property alias sections: sectionsBox.data
    // Buttons of the page's own in the bar, before Save.
    property alias barActions: barActionsRow.data
    readonly property real sectionWidth: fieldsBox.width
    // No Save for a page with nothing to store (a record not found).
    property bool savable: true
    // Delete at the foot of the fields; a page whose bar offers it in its
    // own menu leaves it out.
    property bool deleteAtFoot: true
    // The bar with Cancel and Save: a page's own veil leaves it free.
    readonly property real barHeight: bar.height

    readonly property FormModel form: page.editor.form
    readonly property bool wide: page.width >= 900
    readonly property int columns: page.wide ? 2 : 1
    readonly property real margin: page.wide ? 24 : 16
    readonly property real columnWidth: (fieldsBox.width - (page.columns - 1) * fields.columnSpacing) / page.columns

    // All of it, for a dialog that fits its panel to a short form.
    implicitHeight: bar.height + banner.height + fieldsBox.implicitHeight + 2 * page.margin
    focus: true
    Keys.onEscapePressed: page.editor.cancel()
    Keys.onBackPressed: page.editor.cancel()
    Component.onCompleted: page.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }
    // Taps on the page never reach what lies under it; one beside the
    // fields takes the keyboard from them.
    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    Rectangle {
        id: bar
        objectName: "editorBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer

        VelmarTextButton {
            id: cancelButton
            objectName: "editorCancel"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            buttonHeight: 48
            text: L10n.tr.format("formsCancel")
            // During a save it stops waiting for the back office's answer.
            disabled: page.form.saving && !page.editor.canStopWaiting
            tapAction: () => page.editor.cancel()
        }
        VelmarText {
            objectName: "editorTitle"
            anchors {
                left: cancelButton.right; right: barActionsRow.left; margins: 8
                verticalCenter: parent.verticalCenter
            }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: page.title !== "" ? page.title
                : page.editor.titleKey !== "" ? L10n.tr.format(page.editor.titleKey) : ""
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        Row {
            id: barActionsRow
            objectName: "editorBarActions"
            anchors { right: page.savable ? saveButton.left : parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
        }
        VelmarFilledButton {
            id: saveButton
            objectName: "editorSave"
            visible: page.savable
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            buttonHeight: 48
            width: Math.max(implicitWidth, 112)
            // While it saves the button holds its place and turns.
            text: page.form.saving ? "" : L10n.tr.format("formsSave")
            disabled: page.form.saving
            tapAction: () => page.editor.save()

            CustomLoadingIndicator {
                objectName: "editorSaving"
                anchors.centerIn: parent
                visible: page.form.saving
                color: KitTheme.colors.primary
            }
        }
    }

    // The banner lies over the foot of the page.
    KitFormBanner {
        id: banner
        objectName: "editorError"
        textObjectName: "editorErrorText"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        text: page.form.error
        notice: page.form.notice
        margin: page.margin
    }

    // While a save waits for its answer the page says so, over the foot of
    // the fields as the banner does.
    Rectangle {
        objectName: "editorWaiting"
        z: 1
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: page.form.saving
        height: visible ? waitingText.implicitHeight + 24 : 0
        color: KitTheme.colors.surfaceContainer

        VelmarText {
            id: waitingText
            objectName: "editorWaitingText"
            anchors { left: parent.left; right: parent.right; margins: page.margin; verticalCenter: parent.verticalCenter }
            wrapMode: Text.Wrap
            text: page.editor.canStopWaiting ? L10n.tr.format("formsWaitingCancel") : L10n.tr.format("formsWaiting")
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
    }

    Flickable {
        id: scroller
        objectName: "editorFields"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: fieldsBox.implicitHeight + 2 * page.margin
        bottomMargin: banner.room
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: fieldsBox
            x: page.margin
            y: page.margin
            width: scroller.width - 2 * page.margin
            spacing: 24

            Grid {
                id: fields
                columns: page.columns
                columnSpacing: 24
                rowSpacing: 16

                Repeater {
                    model: page.form.fields
                    delegate: KitFormField {
                        required property FormField modelData
                        field: modelData
                        width: page.columnWidth
                    }
                }
            }
            Column {
                id: sectionsBox
                width: fieldsBox.width
                spacing: 16
            }
            VelmarOutlinedButton {
                objectName: "editorDelete"
                visible: page.deleteAtFoot && page.editor.canDelete
                buttonHeight: 48
                width: Math.min(fieldsBox.width, 320)
                text: L10n.tr.format("formsDelete")
                disabled: page.form.saving
                tapAction: () => page.editor.remove()
            }
        }
    }

    // While the editor asks, the page holds every tap.
    MouseArea {
        objectName: "editorAsking"
        anchors.fill: parent
        visible: page.editor.asking
    }
}
