pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Quenda tables screen in landscape: the thin app bar with the waiter,
// the top bar (merge bar, transfer bar, or the exit and clock, the rooms,
// History and Options), the room view, the side menu with its counters on
// the right, and the options panel over everything while it is open.
Rectangle {
    id: album

    required property TablesScreenController controller
    readonly property QuendaTablesMenus menus: album.controller.quenda
    readonly property color barColour: KitTheme.screenColors.bar

    objectName: "quendaAlbum"
    color: album.barColour

    Rectangle {
        id: appBar
        objectName: "quendaAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 20
        color: album.barColour

        Row {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 6
            Text {
                text: "\u263A"
                color: "white"
                font.pixelSize: 12
            }
            Text {
                objectName: "quendaAppBarName"
                textFormat: Text.PlainText
                text: album.menus.employeeName
                color: "white"
                font.pixelSize: 11
            }
        }
    }

    Item {
        id: main
        anchors { left: parent.left; top: appBar.bottom; bottom: parent.bottom }
        width: parent.width * 5 / 6

        Rectangle {
            id: topBar
            objectName: "quendaTopBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 58
            color: album.barColour

            MergeTablesBar {
                visible: album.menus.topBar === 0
                anchors.fill: parent
                controller: album.controller.mergeBar
            }
            QuendaTablesTransferOrder {
                visible: album.menus.topBar === 1
                anchors.fill: parent
                controller: album.controller.transferBar
            }
            Row {
                id: controls
                visible: album.menus.topBar === 2
                anchors.fill: parent

                readonly property real share: width / 9

                QuendaTopMenuItem {
                    objectName: "QuendaTablesAlbumTransferOrderBackButton"
                    visible: album.menus.backButton
                    width: controls.share * 2
                    height: parent.height
                    label: L10n.tr.format("dialogButtonBack")
                    onTapped: album.controller.cancel()
                }
                QuendaTopMenuItem {
                    objectName: "quendaExit"
                    visible: album.menus.exitAndClock
                    width: controls.share * 1.5
                    height: parent.height
                    label: "\u21E6"
                    onTapped: album.menus.exit()
                }
                QuendaTopMenuItem {
                    objectName: "quendaClock"
                    visible: album.menus.exitAndClock
                    width: controls.share * 1.5
                    height: parent.height
                    label: L10n.tr.format(album.menus.clockOut ? "tableServiceQuendaClockOut"
                                                               : "tableServiceQuendaClockIn")
                    onTapped: album.menus.tapClock()
                }
                Item {
                    width: controls.share * 2
                    height: parent.height
                    TableServiceRoomMenu {
                        objectName: "quendaRooms"
                        textColour: "white"
                        textSize: 18
                        anchors.centerIn: parent
                        picker: album.controller.mergeBar.picker
                        emptyText: L10n.tr.format("masterWizardCreateBusinessDetailsTables")
                    }
                }
                QuendaTopMenuItem {
                    objectName: "quendaHistory"
                    visible: album.menus.historyAndOptions && album.menus.historyShown
                    width: controls.share * 2
                    height: parent.height
                    opacity: album.menus.historyOpacity
                    enabled: album.menus.historyEnabled
                    label: L10n.tr.format("tableServiceQuendaHistory")
                    onTapped: album.menus.tapHistory()
                }
                QuendaTopMenuItem {
                    objectName: "quendaOptions"
                    visible: album.menus.historyAndOptions && album.menus.optionsShown
                    width: controls.share * 2
                    height: parent.height
                    opacity: album.menus.optionsOpacity
                    enabled: album.menus.optionsEnabled
                    label: L10n.tr.format("tableServiceQuendaOptions")
                    onTapped: album.menus.tapOptions()
                }
            }
        }

        TableServiceQuendaArea {
            visible: album.menus.roomShown
            anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
            opacity: album.menus.roomOpacity
            disabled: !album.menus.roomEnabled
            controller: album.controller
        }
    }

    QuendaTablesSideMenu {
        anchors { left: main.right; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        menus: album.menus
    }

    // The options panel: a tap outside it closes it.
    MouseArea {
        objectName: "quendaOptionsScrim"
        visible: album.menus.optionsOpen
        anchors.fill: parent
        onClicked: album.menus.closeOptions()
    }
    QuendaOptionsPanel {
        visible: album.menus.optionsOpen
        anchors { top: parent.top; topMargin: 56; right: parent.right; rightMargin: 16 }
        menus: album.menus
    }
}
