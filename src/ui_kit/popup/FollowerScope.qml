import QtQuick

// The part of a popup's overlay that holds its content. Content made from a
// component handed to the popup cannot name the items of the file that gave
// it, and the overlay is not among its parents; it finds the popup as `owner`.
Item {
    property Item owner: null
}
