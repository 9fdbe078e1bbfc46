import QtQuick

// A small round mark: green when on, red when off.
Rectangle {
    property bool on

    implicitWidth: 12
    implicitHeight: 12
    radius: width / 2
    color: on ? "#2e7d32" : "#c62828"
}
