pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The permission form of an access type: the close button, Save and the
// page's extra menu; the name, then each group's header with its
// three-state switch over the group's accesses. It edits the form model's
// working copy, and the name through `nameField` when the page's editor
// holds it; Save hands them to the page. While the page saves, a veil
// takes every touch.
Rectangle {
    id: page

    // The working copy; a new one (a page prepared again) starts the form anew.
    property PartnerAccessTypeFormModel form: null
    // The editor's name field; none edits the working copy's name.
    property FormField nameField: null
    property var saveAction: null
    property var closeAction: null
    // The extra action's menu entries ({text, tapAction}); none without.
    property var menuEntries: []
    property bool busy: false

    color: KitTheme.colors.surface
    function shownName(): string {
        if (page.nameField !== null)
            return page.nameField.text;
        return page.form ? page.form.name : "";
    }
    onFormChanged: nameText.text = page.shownName()
    onNameFieldChanged: nameText.text = page.shownName()
    Component.onCompleted: nameText.text = page.shownName()

    VelmarTextController { id: nameText }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        leading: VelmarCloseButton {
            objectName: "accessTypeFormClose"
            tapAction: () => KitFields.call(page.closeAction)
        }
        VelmarFilledButton {
            objectName: "accessTypeFormSave"
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 40
            text: L10n.tr.format("saveLabel")
            tapAction: () => KitFields.call(page.saveAction)
        }
        VelmarPopupMenu {
            objectName: "accessTypeFormMenu"
            anchors.verticalCenter: parent.verticalCenter
            visible: page.menuEntries.length > 0
            followerAnchor: 1
            entries: page.menuEntries
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    // Beside the list, not its header: this Qt makes a list's header in a
    // context of its own, which a bound component refuses.
    Item {
        id: nameBox
        anchors { left: parent.left; right: parent.right; top: line.bottom }
        height: nameField.implicitHeight + 32
        VelmarTextFormField {
            id: nameField
            objectName: "accessTypeFormName"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            decoration: ({ labelText: L10n.tr.format("partnerPortalAccessTypeNameLabel"), hintText: "" })
            controller: nameText
            errorText: page.nameField !== null ? page.nameField.error : (page.form ? page.form.nameError : "")
            // The refusal under the name moves none of the rights below.
            keepsMessageRoom: true
            changeAction: text => {
                if (page.nameField !== null)
                    page.nameField.setText(text);
                else if (page.form)
                    page.form.name = text;
            }
        }
    }

    ListView {
        id: rows
        objectName: "accessTypeFormRows"
        anchors { left: parent.left; right: parent.right; top: nameBox.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.form ? page.form.rows : null
        delegate: Column {
            id: row
            required property bool header
            required property int group
            required property int access
            required property string name
            required property int checkState
            width: rows.width
            VelmarListTile {
                objectName: row.header ? "accessGroup" + row.group : "access" + row.group + "_" + row.access
                width: parent.width
                leftPadding: row.header ? 16 : 32
                title: row.name
                titleStyle: row.header ? KitTheme.text.titleMedium : KitTheme.text.bodyLarge
                tapAction: () => row.header ? page.form.tapHeader(row.group) : page.form.tapAccess(row.group, row.access)
                trailing: VelmarCheckbox {
                    objectName: (row.header ? "accessGroupCheck" + row.group : "accessCheck" + row.group + "_" + row.access)
                    tristate: row.header
                    value: row.checkState
                    changeAction: () => row.header ? page.form.tapHeader(row.group) : page.form.tapAccess(row.group, row.access)
                }
            }
            Rectangle {
                visible: row.header
                width: parent.width
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }

    Rectangle {
        objectName: "accessTypeFormVeil"
        anchors.fill: parent
        visible: page.busy
        color: Qt.rgba(KitTheme.colors.onSurface.r, KitTheme.colors.onSurface.g, KitTheme.colors.onSurface.b, 0.2)
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
    }
}
