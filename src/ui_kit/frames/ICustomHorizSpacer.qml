import QtQuick

// Empty space of 16 after a component in a row.
Item {
    implicitWidth: 16
    implicitHeight: 0
}
