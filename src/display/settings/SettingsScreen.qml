pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The settings frame: the app bar with its leading button and search, the
// workplace picker, the section menu and, once a workplace is held, the
// current section's page inside the settings of that workplace.
Rectangle {
    id: screen

    required property SettingsScreenController controller

    color: screen.controller.dark ? KitTheme.screenColors.darkFrame : KitTheme.colors.surface
    // The pages of the frame draw in the kit's theme: a dark frame holds the
    // dark theme while it shows, so their texts read on it.
    property bool holdsDark: false
    Component.onCompleted: {
        if (screen.controller.dark) {
            KitTheme.holdDark();
            screen.holdsDark = true;
        }
        screen.controller.start();
    }
    Component.onDestruction: {
        if (screen.holdsDark)
            KitTheme.releaseDark();
    }

    Rectangle {
        id: appBar
        objectName: "settingsAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground

        VelmarIconButton {
            id: leading
            objectName: screen.controller.leading === SettingsScreenController.Back ? "settingsBack"
                      : screen.controller.leading === SettingsScreenController.Menu ? "settingsTovelMenu"
                      : "settingsDrawer"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: screen.controller.leading === SettingsScreenController.Back ? 0xE901 : 0xE900
            tapAction: () => screen.controller.leading === SettingsScreenController.None
                             ? screen.controller.openDrawer() : screen.controller.leave()
        }
        Text {
            objectName: "settingsTitle"
            anchors { left: leading.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("settingsTitle")
            font: KitTheme.text.titleLarge.font
            color: KitTheme.colors.onSurface
        }
        VelmarTextButton {
            objectName: "settingsSignOut"
            anchors { right: searchButton.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            visible: screen.controller.showSignOut
            text: L10n.tr.format("settingsAccountLogOut")
            tapAction: () => screen.controller.signOut()
        }
        VelmarIconButton {
            id: searchButton
            objectName: "settingsSearch"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE91E
            tapAction: () => search.visible = true
        }
    }

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 16 }
        spacing: 8
        // The pickers name a workplace or a section: wide enough for a long
        // name, never the whole width of a landscape screen.
        readonly property real fieldWidth: Math.min(head.width, 480)

        Text {
            objectName: "workplaceError"
            visible: screen.controller.picker === SettingsScreenController.Error
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: screen.controller.pickerError
            color: KitTheme.colors.error
        }
        KitDropdownField {
            id: workplaces
            objectName: "select_wpid"
            visible: screen.controller.picker === SettingsScreenController.List
            enabled: screen.controller.pickerEnabled
            width: head.fieldWidth
            items: screen.controller.workplaces
            textRole: "name"
            value: screen.controller.workplaceIndex
            hint: L10n.tr.format("settingsAppearanceSelect")
            changeAction: (index) => screen.controller.chooseWorkplace(index)
            textColor: KitTheme.colors.onSurface
            hintColor: KitTheme.colors.onSurfaceVariant
            arrowColor: KitTheme.colors.onSurface
            fillColor: KitTheme.colors.surfaceContainerHigh
            listColor: KitTheme.colors.surfaceContainerHigh
            lineColor: KitTheme.colors.outline
        }
        KitDropdownField {
            id: sections
            objectName: "settingsSections"
            visible: screen.controller.hasWorkplace
            width: head.fieldWidth
            items: screen.controller.sections
            textRole: "name"
            value: screen.controller.sectionIndex
            changeAction: (index) => screen.controller.chooseSection(index)
            textColor: KitTheme.colors.onSurface
            hintColor: KitTheme.colors.onSurfaceVariant
            arrowColor: KitTheme.colors.onSurface
            fillColor: KitTheme.colors.surfaceContainerHigh
            listColor: KitTheme.colors.surfaceContainerHigh
            lineColor: KitTheme.colors.outline
        }
    }

    // The settings of the held workplace around the current section's page,
    // made only while a workplace is held.
    Loader {
        id: provided
        objectName: "settingsProvider"
        readonly property bool held: screen.controller.hasWorkplace
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom; topMargin: 8 }
        onHeldChanged: provided.fill()
        Component.onCompleted: provided.fill()
        // The held signal also comes with an unchanged value: a made
        // provider stays.
        function fill() {
            if (!provided.held)
                provided.source = "";
            else if (provided.status === Loader.Null)
                provided.setSource("SettingsWorkplace.qml", {frame: screen.controller});
        }
    }

    // The search page over the frame: the query, its suggestions while
    // typing and its results once sent; a phrase closes it and opens its
    // section.
    Rectangle {
        id: search
        objectName: "settingsSearchPage"
        anchors.fill: parent
        visible: false
        color: KitTheme.colors.surface
        property string query
        property bool submitted: false
        readonly property var phrases: search.submitted ? screen.controller.results(search.query)
                                                         : screen.controller.suggestions(search.query)
        onVisibleChanged: {
            search.query = "";
            search.submitted = false;
            queryField.text = "";
            if (search.visible)
                queryField.forceActiveFocus();
        }

        Row {
            id: searchBar
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            spacing: 8
            height: 48
            VelmarIconButton {
                objectName: "searchBack"
                anchors.verticalCenter: parent.verticalCenter
                iconCodePoint: 0xE901
                tapAction: () => search.visible = false
            }
            CustomTextField {
                id: queryField
                objectName: "searchQuery"
                anchors.verticalCenter: parent.verticalCenter
                width: searchBar.width - 120
                noBorder: true
                fillColor: "transparent"
                showSuffix: false
                changeAction: (text) => {
                    search.submitted = false;
                    search.query = text;
                }
                submitAction: () => search.submitted = true
            }
            VelmarIconButton {
                objectName: "searchClear"
                anchors.verticalCenter: parent.verticalCenter
                iconCodePoint: 0xE912
                tapAction: () => {
                    queryField.text = "";
                    search.query = "";
                }
            }
        }
        ListView {
            objectName: "searchPhrases"
            anchors { left: parent.left; right: parent.right; top: searchBar.bottom; bottom: parent.bottom; topMargin: 8 }
            clip: true
            model: search.phrases
            delegate: Item {
                id: phrase
                required property int index
                required property string modelData
                objectName: "searchPhrase" + phrase.index
                width: ListView.view.width
                height: 44
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: phrase.modelData
                    color: KitTheme.colors.onSurface
                }
                TapHandler {
                    // Closing the page empties the list and takes this row
                    // with it: what the choice needs is taken first.
                    onTapped: {
                        const frame = screen.controller;
                        const chosen = phrase.modelData;
                        search.visible = false;
                        frame.searched(chosen);
                    }
                }
            }
        }
    }
}
