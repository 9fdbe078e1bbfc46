pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Velmar.UiKit
import Velmar.Display.Venue

// The sales point editor ("/add-edit-sales-points"): the tabs "General",
// "Workplaces" and "Rooms and tables"; on "General" the sales point's form,
// its logo (a tap picks a picture file), its address (a tap opens the
// address dialog) and Save, which is on only while something changed. A stored sales point has the red delete icon on
// "General"; a failed read shows why with a way to read it again.
Rectangle {
    id: screen

    required property SalesPointEditorController controller

    // The controller keeps the tab, so a closing child editor brings the
    // user back to the tab they left.
    readonly property int tab: screen.controller.tab
    readonly property FormModel form: screen.controller.form

    color: KitTheme.colors.surface

    FileDialog {
        id: logoFiles
        // The list hides other files only for a filter with a name before its patterns.
        nameFilters: [L10n.tr.format("venuePictureFiles") + " (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        onAccepted: screen.controller.pickLogo(logoFiles.selectedFile)
    }

    VelmarAppBar {
        id: bar
        objectName: "salesPointEditorBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        centerTitle: true
        title: screen.controller.title
        leading: VelmarIconButton {
            objectName: "salesPointEditorBack"
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.back()
        }
        VelmarIconButton {
            objectName: "salesPointDelete"
            visible: screen.controller.existing && screen.tab === 0
            iconCodePoint: 0xE902
            tapAction: () => screen.controller.remove()
            // The icon in the danger role, in place of the button's own.
            label: VelmarIcon {
                codePoint: 0xE902
                size: 24
                color: KitTheme.colors.error
            }
        }
    }

    Row {
        id: tabs
        objectName: "salesPointTabs"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 48
        Repeater {
            model: ["venueGeneral", "reportsContentWorkplaces", "venueRoomsAndTables"]
            delegate: Item {
                id: tabItem
                required property int index
                required property string modelData
                objectName: "salesPointTab" + tabItem.index
                width: tabs.width / 3
                height: tabs.height
                VelmarText {
                    anchors.centerIn: parent
                    text: L10n.tr.format(tabItem.modelData)
                    textStyle: KitTheme.text.titleSmall
                    color: screen.tab === tabItem.index ? KitTheme.colors.primary : KitTheme.colors.onSurfaceVariant
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: screen.tab === tabItem.index ? 3 : 1
                    color: screen.tab === tabItem.index ? KitTheme.colors.primary : KitTheme.colors.outlineVariant
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.tab = tabItem.index
                }
            }
        }
    }

    Item {
        id: general
        objectName: "salesPointGeneral"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        visible: screen.tab === 0

        VelmarCircularLoadingIndicator {
            objectName: "salesPointLoading"
            anchors.centerIn: parent
            visible: screen.controller.status === SalesPointEditorController.Loading
        }
        CommonErrorWidget {
            objectName: "salesPointFailure"
            anchors.fill: parent
            visible: screen.controller.status === SalesPointEditorController.Failed
            message: screen.controller.failure
            reloadAction: () => screen.controller.reload()
        }

        // The banner lies over the foot of the fields, above Save's strip.
        KitFormBanner {
            id: banner
            objectName: "salesPointFormError"
            anchors { left: parent.left; right: parent.right; bottom: footer.top }
            shown: screen.controller.status === SalesPointEditorController.Form
            text: screen.form.error
            margin: 12
        }

        Flickable {
            id: scroller
            objectName: "salesPointFields"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
            visible: screen.controller.status === SalesPointEditorController.Form
            contentHeight: rows.implicitHeight + 24
            bottomMargin: banner.room
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                x: Math.max(12, (scroller.width - rows.width) / 2)
                y: 12
                width: Math.min(scroller.width - 24, 720)
                spacing: 15

                Column {
                    width: rows.width
                    spacing: 6
                    // A tap on the picture picks a picture file; the red icon
                    // takes the logo away.
                    Rectangle {
                        objectName: "salesPointLogoPreview"
                        width: 200
                        height: 80
                        radius: 10
                        clip: true
                        color: KitTheme.colors.surfaceContainer
                        Image {
                            id: logoPicture
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: screen.controller.logoSource
                        }
                        VelmarText {
                            anchors.centerIn: parent
                            visible: logoPicture.status !== Image.Ready
                            text: L10n.tr.format("reportsContentUploadPhoto")
                            textStyle: KitTheme.text.bodyMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        MouseArea {
                            objectName: "salesPointLogoPick"
                            anchors.fill: parent
                            onClicked: logoFiles.open()
                        }
                        // On a disc of its own, so it stands out on any picture.
                        Rectangle {
                            objectName: "salesPointLogoRemove"
                            visible: screen.controller.logoSource !== ""
                            anchors { top: parent.top; right: parent.right; margins: 4 }
                            width: 32
                            height: 32
                            radius: 16
                            color: KitTheme.colors.surface
                            KitIcon {
                                anchors.centerIn: parent
                                name: "delete"
                                color: KitTheme.colors.error
                            }
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -6
                                onClicked: screen.controller.removeLogo()
                            }
                        }
                    }
                    VelmarText {
                        objectName: "salesPointLogoRefusal"
                        width: parent.width
                        visible: screen.controller.logoRefusal !== ""
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: screen.controller.logoRefusal
                        textStyle: KitTheme.text.bodySmall
                        color: KitTheme.colors.error
                    }
                }
                KitFormField { width: rows.width; field: screen.form.field("name") }
                Column {
                    objectName: "salesPointAddress"
                    width: rows.width
                    spacing: 6
                    VelmarText {
                        text: L10n.tr.format("venueAddress")
                        textStyle: KitTheme.text.labelXSmallSemiBold
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        width: parent.width
                        height: Math.max(96, addressLines.implicitHeight + 24)
                        radius: 8
                        color: KitTheme.screenColors.fieldFill
                        border.color: screen.controller.addressError !== "" ? KitTheme.colors.error : "transparent"
                        VelmarText {
                            id: addressLines
                            objectName: "salesPointAddressText"
                            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                            wrapMode: Text.Wrap
                            maximumLineCount: 8
                            textFormat: Text.PlainText
                            text: screen.controller.addressText
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                        MouseArea {
                            objectName: "salesPointAddressTap"
                            anchors.fill: parent
                            onClicked: screen.controller.openAddress()
                        }
                    }
                    VelmarText {
                        visible: screen.controller.addressError !== ""
                        text: screen.controller.addressError
                        textStyle: KitTheme.text.bodySmall
                        color: KitTheme.colors.error
                    }
                }
                KitFormField { width: rows.width; field: screen.form.field("phone") }
                KitFormField { width: rows.width; field: screen.form.field("infostring") }
                KitFormField { width: rows.width; field: screen.form.field("cashid") }
                KitFormField { width: rows.width; field: screen.form.field("slipid") }
                KitFormField { width: rows.width; field: screen.form.field("cashclientid") }
                KitFormField { width: rows.width; field: screen.form.field("timezone") }
                KitFormField { width: rows.width; field: screen.form.field("askCount") }
                KitFormField { width: rows.width; field: screen.form.field("askguestcount") }
            }
        }

        // Save stands on a strip of its own under the fields, never over one,
        // at any window size.
        Rectangle {
            id: footer
            objectName: "salesPointFooter"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: screen.controller.status === SalesPointEditorController.Form
            height: visible ? saveButton.height + 16 : 0
            color: KitTheme.colors.surface
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }

        VelmarFilledButton {
            id: saveButton
            objectName: "salesPointSave"
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: footer.verticalCenter }
            visible: screen.controller.status === SalesPointEditorController.Form
            buttonHeight: 48
            width: Math.max(implicitWidth, 160)
            text: screen.form.saving ? "" : L10n.tr.format("formsSave")
            disabled: !screen.controller.canSave
            tapAction: () => screen.controller.save()
            CustomLoadingIndicator {
                anchors.centerIn: parent
                visible: screen.form.saving
                color: KitTheme.colors.primary
            }
        }
    }

    WorkplacesTab {
        objectName: "salesPointWorkplaces"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        visible: screen.tab === 1 && screen.controller.workplaces !== null
        controller: screen.controller.workplaces
    }

    RoomsTab {
        objectName: "salesPointRooms"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        visible: screen.tab === 2 && screen.controller.rooms !== null
        controller: screen.controller.rooms
    }
}
